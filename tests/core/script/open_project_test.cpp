/*
 * Tests for opening a script into a Project. OpenProject splits the text at the first GREND; line
 * and keeps what follows as logic_text. It sets logic_valid and can_output from the loader's
 * verdict, records the folder and writes to the project log. OpenRecoveredProject loads a given
 * text in place of the file while taking the folder and the snapshot from the saved script.
 * ReadScriptLines is the line splitter underneath. Log lines are compared exactly, so their
 * wording is part of what is tested.
 */
#include "script/open_project.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "model/project.h"
#include "script/save_project.h"
#include "support/temp_folder.h"

namespace velk {
namespace {

using Lines = std::vector<std::string>;

TEST(OpenProject, LogicTextIsTheLinesAfterTheFirstGrendLine) {
  test::TempFolder folder;
  auto project = std::make_unique<Project>();
  // CRLF endings, an indented GREND with a trailing comment, a second GREND and a blank line are
  // all here. Only the first GREND line splits the text.
  const std::string script =
      "\xEF\xBB\xBFRECTANGLE=W:1;\r\n"
      "  GREND; // display part ends\r\n"
      "@d = DI.1;\t// door\r\n"
      "GREND;\r\n"
      "\r\n"
      "END;\r\n";
  const OpenResult result = OpenProject(*project, folder.Write("scr.txt", script));
  EXPECT_EQ(result.code, kLoadOk);
  EXPECT_TRUE(result.has_grend);
  // Everything after the first GREND is kept verbatim: the tabbed comment, the later GREND; and
  // the empty line.
  EXPECT_EQ(project->logic_text, (Lines{"@d = DI.1;\t// door", "GREND;", "", "END;"}));
  EXPECT_TRUE(project->logic_valid);
  EXPECT_TRUE(project->can_output);
  // The stored folder carries a trailing slash after the directory path.
  EXPECT_EQ(project->folder, folder.path().string() + "/");
  EXPECT_EQ(project->log.Lines().back(), "Logic Ok \n");
}

TEST(OpenProject, ScriptWithoutGrendGivesTheLogicTextEnd) {
  test::TempFolder folder;
  auto project = std::make_unique<Project>();
  const OpenResult result = OpenProject(*project, folder.Write("scr.txt", "RECTANGLE=W:1;\nEND;\n"));
  EXPECT_EQ(result.code, kLoadOk);
  EXPECT_FALSE(result.has_grend);
  // With no GREND at all, logic_text falls back to just END; and has_grend is false.
  EXPECT_EQ(project->logic_text, Lines{"END;"});
}

TEST(OpenProject, FailedLoadClearsTheFlagsAndSaysSo) {
  test::TempFolder folder;
  auto project = std::make_unique<Project>();
  // Flags set and an element added first, so the test can show that a failed load resets all of
  // them.
  project->logic_valid = project->can_output = true;
  ASSERT_EQ(AppendElement(*project, [] {
              Struct_gr_element e;
              e.kind = kKindRectangle;
              return e;
            }()),
            true);
  const OpenResult result = OpenProject(*project, folder.Write("scr.txt", "GREND;\nFOO=1;\nEND;\n"));
  EXPECT_EQ(result.code, kLoadRejected);
  // The report counts lines from 1, so FOO=1 on the second line gives 2.
  EXPECT_EQ(result.report.line, 2);
  EXPECT_TRUE(result.has_grend);
  EXPECT_FALSE(project->logic_valid);
  EXPECT_FALSE(project->can_output);
  EXPECT_EQ(project->Page(1).count(), 0u);  // the model was cleared first
  EXPECT_EQ(project->log.Lines().back(), "System/Logic Error \n");
}

TEST(OpenProject, TellsWhatASaveWouldChange) {
  test::TempFolder folder;
  auto project = std::make_unique<Project>();
  const std::string script =
      "     //Ver.1.01;\n"
      "IMAGE_LOAD.1=\"a.png\";\n"
      "LED.1=RED:1;\n"
      "RECTANGLE=W:1;\n"
      "@d=DI.1;\n"
      "GREND;\n"
      "@e=DI.2;\n"
      "RECTANGLE=W:2;\n"
      "END;\n";
  OpenProject(*project, folder.Write("scr.txt", script));
  const Lines log = project->log.Lines();
  EXPECT_EQ(std::count(log.begin(), log.end(), "line 3: LED.1=RED:1 stands before GREND; a save will not keep it"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "line 5: @d=DI.1 stands before GREND; a save will not keep it"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "line 8: RECTANGLE=W:2 follows GREND; a save writes it twice"), 1);
  // IMAGE_LOAD and the first RECTANGLE draw no warning, so exactly three log lines start with
  // "line ".
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.starts_with("line "); }), 3);
}

// A recovered text opens in place of its script: the model, the package list
// and the logic text are the text's, the folder and the snapshot the saved
// script's, so what was recovered stands as unsaved changes.
TEST(OpenRecoveredProject, OpensTheTextAsUnsavedChangesOfTheScript) {
  test::TempFolder folder;
  auto project = std::make_unique<Project>();
  const std::string path = folder.Write("scr.txt", "RECTANGLE=W:5;\nGREND;\nEND;\n");
  const std::string text = "RECTANGLE=X:77|W:5;\r\nRECTANGLE=W:6;\r\nFONT_LOAD.1=\"f.fon\";\r\nGREND;\r\n@n=DI.1;\r\nEND;\r\n";
  const OpenResult result = OpenRecoveredProject(*project, path, text);
  EXPECT_EQ(result.code, kLoadRejected);  // f.fon is not there: the loader's verdict, as for the file
  EXPECT_FALSE(project->logic_valid);
  // The rejected load still put both RECTANGLE lines into the model.
  EXPECT_EQ(project->Page(1).count(), 2u);

  const std::string good = "RECTANGLE=X:77|W:5;\r\nRECTANGLE=W:6;\r\nGREND;\r\n@n=DI.1;\r\nEND;\r\n";
  const OpenResult opened = OpenRecoveredProject(*project, path, good);
  EXPECT_EQ(opened.code, kLoadOk);
  EXPECT_TRUE(opened.has_grend);
  // grend_line counts from zero here: GREND; is the third line of the text.
  EXPECT_EQ(opened.grend_line, 2);
  EXPECT_TRUE(project->logic_valid);
  EXPECT_EQ(project->folder, folder.Path());
  ASSERT_EQ(project->Page(1).count(), 2u);
  EXPECT_EQ(project->Page(1).elements[0].x, 77);
  EXPECT_EQ(project->logic_text, (Lines{"@n=DI.1;", "END;"}));
  EXPECT_EQ(project->package.names, (Lines{"logo.png", "scr.txt"}));
  EXPECT_TRUE(HasUnsavedChanges(*project));
  auto saved = std::make_unique<Project>();
  OpenProject(*saved, path);
  // The snapshot is the one a plain open of the saved script makes, which is why HasUnsavedChanges
  // is true above.
  EXPECT_EQ(project->snapshot, saved->snapshot);
  // The user's log tells one load, the recovered one.
  const Lines log = project->log.Lines();
  // Each of the two OpenRecoveredProject calls logs the text's first element once. The saved
  // script's RECTANGLE=W:5 went to the other project's log, not this one.
  EXPECT_EQ(std::count(log.begin(), log.end(), "RECTANGLE=X:77|W:5"), 2);  // one line per open above
  EXPECT_EQ(std::count(log.begin(), log.end(), "RECTANGLE=W:5"), 0);
}

TEST(ReadScriptLines, SplitsAtLineFeedsAndDropsCarriageReturns) {
  test::TempFolder folder;
  // CRs are dropped, a final LF adds no empty last line, an inner empty line is kept, and a last
  // line without LF is still returned.
  EXPECT_EQ(ReadScriptLines(folder.Write("a.txt", "a\r\nb\n\nc")), (Lines{"a", "b", "", "c"}));
  EXPECT_EQ(ReadScriptLines(folder.Write("b.txt", "a\n")), (Lines{"a"}));
  // A missing path and a directory both give no lines.
  EXPECT_TRUE(ReadScriptLines(folder.Path("absent.txt")).empty());
  EXPECT_TRUE(ReadScriptLines(folder.path().string()).empty());
}

}  // namespace
}  // namespace velk
