#include "editing/logic_snippets.h"

#include "model/project.h"

namespace velk {
namespace {

// The 1-based number of the first undeclared block, one past the table when
// every block is declared.
template <typename Table>
size_t FirstFreeInstance(const Table& table) {
  for (size_t i = 0; i < table.size(); ++i)
    if (!table[i].declared) return i + 1;
  return table.size() + 1;
}

}  // namespace

std::string NumberedHead(const Project& project, std::string_view snippet) {
  const size_t equals = snippet.find('=');
  if (equals == std::string_view::npos || equals < 2) return std::string(snippet);
  const std::string_view keyword = snippet.substr(0, equals - 2);
  size_t instance = 0;
  if (keyword == "AND") instance = FirstFreeInstance(project.logic.and_);
  else if (keyword == "OR") instance = FirstFreeInstance(project.logic.or_);
  else if (keyword == "NOT") instance = FirstFreeInstance(project.logic.not_);
  else return std::string(snippet);
  return std::string(keyword) + "." + std::to_string(instance) + "=";
}

}  // namespace velk
