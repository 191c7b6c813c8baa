#pragma once

#include <QString>
#include <QStringList>

namespace velk {

// File ▸ Recent Projects: the scripts opened last, the latest first.
inline constexpr int kMaxRecentProjects = 8;

// The list once `path` was opened: `path` first and only there, the oldest
// beyond eight dropped.
QStringList WithRecentProject(QStringList list, const QString& path);

}  // namespace velk
