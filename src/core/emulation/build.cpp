/*
 * Compiles the logic text into the model. Build refreshes the elements' names and wipes every
 * table derived from the logic. It then passes each cleaned line to ParseStatement, stops at the
 * first rejected line, and skips everything after END unchecked. When no line was rejected,
 * elements are linked again through their @names. CleanLogicLine removes blanks and cuts the
 * comment before any check, so a ";" inside a comment does not count.
 */
#include "emulation/build.h"

#include "editing/enable_input_names.h"
#include "emulation/math_expression.h"
#include "model/element_input.h"
#include "model/project.h"
#include "script/parse_statement.h"
#include "script/references.h"

namespace velk {
namespace {

void Inform(Project& project, std::string_view text) {
  if (project.notifier) project.notifier->Inform(text);
}

// Runs before parsing, so a rejected Build leaves logic_valid and can_output false and keeps no
// tables from the previous build.
void ClearLogicPart(Project& project) {
  project.logic_valid = false;
  project.can_output = false;
  ReleaseExpressions(project);
  project.clock_ms = 0;
  project.evaluation.clear();
  project.logic = LogicTables{};
  project.can = CanTables{};
  project.names.clear();
  project.leds.clear();
  project.device.builtin_sources = {};
}

// Elements follow their @names into the rebuilt logic: an ENABLE whose name
// is gone falls back to HI, an INPUT whose name is gone keeps its link.
void RelinkElements(Project& project) {
  for (Page_Def& page : project.pages) {
    for (Struct_gr_element& element : page.elements) {
      if (element.kind == kKindGroup) continue;
      if (!IsElementKind(element.kind)) {
        Inform(project, kStrangeElement);
        continue;
      }
      if (element.enable_name.starts_with("@")) element.enable = ResolveDigital(project, element.enable_name);
      if (element.enable.Empty()) element.enable = kLinkHi;
      const ElementInput input = InputOf(element.params);
      if (!input.link) continue;
      // The @name is cleared whether or not it resolved. The else branch stores the linked slot's
      // @alias as the name, so the next Build can follow that slot by name.
      if (input.name->starts_with("@")) {
        if (const Link link = ResolveAnalogue(project, *input.name); !link.Empty()) *input.link = link;
        input.name->clear();
      } else if (const std::string alias = SlotNameOrAlias(project, *input.link); alias.starts_with("@")) {
        *input.name = alias;
      }
    }
  }
}

BuildResult Reject(int line, std::string status) { return {false, std::move(status), line}; }

}  // namespace

CleanedLine CleanLogicLine(std::string_view line) {
  std::string text;
  for (char c : line)
    if (c != ' ' && c != '\t') text.push_back(c);
  if (const size_t comment = text.find("//"); comment != std::string::npos) text.resize(comment);
  if (text.empty()) return {};
  if (text == "END" || text == "END;") return {CleanedLine::End, "END"};
  const size_t semicolon = text.find(';');
  if (semicolon == std::string::npos) return {CleanedLine::Rejected, "Logic:ERR = No \";\""};
  // A second statement on one line, as in "A=1;B=2;", ends up here because the first ";" is not
  // the last character.
  if (semicolon + 1 != text.size()) return {CleanedLine::Rejected, "Logic:ERR = something extra after \";\""};
  // Drops the final ";". For example, "A = B; // note" becomes "A=B;" after the cuts and "A=B"
  // here.
  text.pop_back();
  return {CleanedLine::Statement, std::move(text)};
}

BuildResult Build(Project& project) {
  RefreshEnableInputNames(project);
  ClearLogicPart(project);
  bool ended = false;
  for (size_t i = 0; i < project.logic_text.size(); ++i) {
    const CleanedLine cleaned = CleanLogicLine(project.logic_text[i]);
    if (ended || cleaned.kind == CleanedLine::Empty) continue;
    if (cleaned.kind == CleanedLine::End) {
      ended = true;
      project.logic_valid = true;
      project.can_output = true;
      continue;
    }
    if (cleaned.kind == CleanedLine::Rejected) return Reject(static_cast<int>(i), cleaned.text);
    // Cleared for each line: any message that ParseStatement leaves rejects the line, even when it
    // returns zero.
    project.parser_message.clear();
    const int rejected = ParseStatement(project, cleaned.text);
    if (rejected || !project.parser_message.empty())
      return Reject(static_cast<int>(i), "Logic:ERR = " + project.parser_message);
  }
  // Read to the end without a rejection: the elements are linked again
  // whether or not END was reached.
  project.clock_ms = 0;
  RelinkElements(project);
  // Without END the result is not ok and the last line is marked. For an empty text the index is 0
  // - 1 = -1, which means no mark.
  if (!ended) return {false, "Logic:ERR", static_cast<int>(project.logic_text.size()) - 1, true};
  return {true, "Logic:Ok", -1, true};
}

}  // namespace velk
