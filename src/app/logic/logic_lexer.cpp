#include "logic/logic_lexer.h"

#include "logic/qscintilla.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace velk {
namespace {

// The system's colours by their names: navy, fuchsia, blue, maroon, green.
const QColor kNavy(0, 0, 128);
const QColor kFuchsia(255, 0, 255);
const QColor kBlue(0, 0, 255);
const QColor kMaroon(128, 0, 0);
const QColor kGreen(0, 128, 0);
const QColor kLightGreen(166, 255, 166);

// Courier New, else a face made to its measure, else the workstation's
// fixed-pitch face.
QString EditorFamily() {
  for (const char* family : {"Courier New", "Liberation Mono", "Nimbus Mono PS", "Courier"})
    if (QFontDatabase::hasFamily(family)) return family;
  return QFontInfo(QFontDatabase::systemFont(QFontDatabase::FixedFont)).family();
}

// The editor's face at 13 pixels; the editor control takes sizes in points.
QFont EditorFont() {
  QFont font(EditorFamily());
  const QScreen* screen = QGuiApplication::primaryScreen();
  const qreal dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
  font.setPointSizeF(13.0 * 72.0 / dpi);
  return font;
}

std::string_view DocumentText(const QsciScintilla& editor) {
  const auto* text = static_cast<const char*>(editor.SendScintillaPtrResult(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
  const long length = editor.SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
  return text ? std::string_view(text, static_cast<size_t>(length)) : std::string_view();
}

bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

}  // namespace

LogicLexer::LogicLexer(QObject* parent) : QsciLexerCustom(parent) {}

QString LogicLexer::description(int style) const {
  switch (style) {
    case kLogicDefault: return "Default";
    case kLogicComment: return "Comment";
    case kLogicNumber: return "Number";
    case kLogicDoubleQuoted: return "Double-quoted text";
    case kLogicSingleQuoted: return "Single-quoted text";
    case kLogicHighlight: return "Word at the caret";
    case kLogicDigital: return "Digital reference";
    case kLogicAnalogue: return "Analogue reference";
    case kLogicOutput: return "Output or request statement";
    case kLogicUserName: return "User name";
    default: return {};
  }
}

QColor LogicLexer::defaultColor(int style) const {
  switch (style) {
    case kLogicComment: return kNavy;
    case kLogicNumber: return kFuchsia;
    case kLogicDoubleQuoted: return kBlue;
    case kLogicSingleQuoted: return kMaroon;
    case kLogicDigital: return kGreen;
    case kLogicAnalogue: return kNavy;
    case kLogicOutput: return kMaroon;
    default: return Qt::black;
  }
}

QColor LogicLexer::defaultPaper(int style) const { return style == kLogicHighlight ? kLightGreen : QColor(Qt::white); }

QFont LogicLexer::defaultFont(int style) const {
  QFont font = EditorFont();
  switch (style) {
    case kLogicComment: font.setItalic(true); break;
    case kLogicNumber:
    case kLogicHighlight:
    case kLogicDigital:
    case kLogicAnalogue:
    case kLogicOutput:
    case kLogicUserName: font.setBold(true); break;
    default: break;
  }
  return font;
}

const char* LogicLexer::wordCharacters() const {
  return "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_@";
}

void LogicLexer::setEditor(QsciScintilla* editor) {
  if (this->editor()) disconnect(this->editor(), &QsciScintillaBase::SCN_UPDATEUI, this, nullptr);
  QsciLexerCustom::setEditor(editor);
  if (!editor) return;
  connect(editor, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int updated) {
    if (updated & QsciScintillaBase::SC_UPDATE_V_SCROLL) ViewMoved();
  });
}

void LogicLexer::styleText(int start, int end) {
  if (!editor()) return;
  // The editor styles on from `start`: everything after it takes today's words.
  stale_end_ = std::min(stale_end_, static_cast<size_t>(start));
  StyleLines(DocumentText(*editor()), static_cast<size_t>(start), static_cast<size_t>(end));
}

void LogicLexer::StyleLines(std::string_view text, size_t start, size_t end) {
  // Whole lines only: a word cut at `end` would take the wrong style.
  end = std::min(end, text.size());
  while (end < text.size() && !IsLineEnd(text[end])) ++end;
  while (end < text.size() && IsLineEnd(text[end])) ++end;
  if (start >= end) return;
  styles_.assign(end - start, kLogicDefault);
  for (size_t line = start; line < end;) {
    size_t line_end = line;
    while (line_end < end && !IsLineEnd(text[line_end])) ++line_end;
    StyleLogicLine(text.substr(line, line_end - line), words_,
                   std::span<uint8_t>(styles_).subspan(line - start, line_end - line));
    line = line_end;
    while (line < end && IsLineEnd(text[line])) ++line;
  }
  startStyling(static_cast<int>(start));
  editor()->SendScintilla(QsciScintillaBase::SCI_SETSTYLINGEX, static_cast<uintptr_t>(styles_.size()),
                          reinterpret_cast<const char*>(styles_.data()));
}

void LogicLexer::Refill(const std::vector<std::string>& user_names) {
  words_ = LogicWordLists(user_names);
  RestyleAll();
}

void LogicLexer::SetUserNames(const std::vector<std::string>& user_names) {
  words_.SetUserNames(user_names);
  RestyleAll();
}

size_t LogicLexer::ViewTop() const {
  const long first = editor()->SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
  const long top = editor()->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(first));
  return static_cast<size_t>(std::max(top, 0L));
}

size_t LogicLexer::ViewBottom() const {
  const long first = editor()->SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
  const long shown = editor()->SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN);
  // The start of the line after the last one shown, even in part.
  const long after = editor()->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE,
                                             static_cast<unsigned long>(first + shown + 1));
  return static_cast<size_t>(after >= 0 ? after : editor()->SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
}

void LogicLexer::ViewMoved() {
  if (!editor() || stale_end_ == 0) return;
  const size_t top = ViewTop();
  if (top >= stale_end_) return;
  // Everything from the view's top to the old boundary, so that one boundary
  // still tells what is stale; a far jump up pays for it once.
  const long styled = editor()->SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED);
  StyleLines(DocumentText(*editor()), top, std::min(stale_end_, static_cast<size_t>(styled)));
  startStyling(static_cast<int>(styled));
  stale_end_ = top;
}

void LogicLexer::RestyleAll() {
  if (!editor()) return;
  // The editor styles the view again as it paints it and what follows when
  // it is shown; what lies above waits until it is scrolled to.
  const size_t top = ViewTop();
  stale_end_ = top;
  startStyling(static_cast<int>(top));
  editor()->viewport()->update();
}

void LogicLexer::SetHighlight(std::string_view word) {
  if (word == words_.highlight()) return;
  const std::string previous = words_.highlight();
  words_.SetHighlight(word);
  if (!editor()) return;
  // Only the view's lines that hold either word are styled now, also those
  // past the styled end: the editor paints only what changed, and would
  // show them as they were. Lines above the view wait until they are
  // scrolled to; lines below it are styled afresh as they are shown.
  const size_t styled = static_cast<size_t>(editor()->SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED));
  const size_t top = ViewTop();
  const size_t bottom = ViewBottom();
  stale_end_ = std::max(stale_end_, std::min(top, styled));
  const std::string_view text = DocumentText(*editor());
  const std::string_view view = text.substr(top, bottom - top);
  std::vector<size_t> starts = LinesHoldingWord(view, previous);
  const std::vector<size_t> now = LinesHoldingWord(view, word);
  starts.insert(starts.end(), now.begin(), now.end());
  std::sort(starts.begin(), starts.end());
  starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
  for (size_t start : starts) StyleLines(text, top + start, top + start);
  startStyling(static_cast<int>(std::min(styled, bottom)));
}

}  // namespace velk
