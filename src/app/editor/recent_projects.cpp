/*
 * Moves or inserts a path at the front and trims the list to eight.
 */
#include "editor/recent_projects.h"

namespace velk {

QStringList WithRecentProject(QStringList list, const QString& path) {
  list.removeAll(path);
  list.prepend(path);
  while (list.size() > kMaxRecentProjects) list.removeLast();
  return list;
}

}  // namespace velk
