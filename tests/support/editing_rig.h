#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editing/editor_state.h"
#include "editing/page_selector.h"
#include "model/project.h"
#include "script/parse_statement.h"

namespace velk::test {

// A project whose elements come from statements, and the editor's state over
// it. Rectangles measure W x H from (X, Y), so they make plain targets for
// the canvas.
struct EditingRig {
  std::unique_ptr<Project> project = std::make_unique<Project>();
  EditorState state;

  // One element statement; `comment` is the line's comment, the element's name.
  void Add(const std::string& statement, const std::string& comment = "") {
    project->current_comment = comment;
    ASSERT_EQ(ParseStatement(*project, statement), 0) << statement;
  }
  // A rectangle of the page at (x, y), w x h, in a group when `group` is not empty.
  void AddBox(int x, int y, int w, int h, const std::string& group = "", const std::string& comment = "") {
    std::string statement = "RECTANGLE=X:" + std::to_string(x) + "|Y:" + std::to_string(y) + "|W:" +
                            std::to_string(w) + "|H:" + std::to_string(h);
    if (!group.empty()) statement += "|GROUP:\"" + group + "\"";
    Add(statement, comment);
  }

  Struct_gr_element& Element(size_t index, int page = 1) { return project->Page(page).elements[index]; }
  int Group(const std::string& name, int page = 1) const { return FindGroup(*project, name, page); }
  void Open(const std::string& group, int page = 1) { project->groups[static_cast<size_t>(Group(group, page))].expanded = 1; }

  // The page listed as the page selector lists it.
  void List(int page = 1) { ChoosePage(*project, state, page); }
};

}  // namespace velk::test
