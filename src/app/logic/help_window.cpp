/*
 * Supplies the logic help text and the read-only dialog that shows it. HelpLines returns fixed
 * example statements of the logic script with notes beside them. The examples cover axis tables,
 * conversion, comparisons, AND, OR and NOT, timers, counters and the date and time sources. The
 * dialog joins the lines with line feeds into one unwrapped text box in a monospace font.
 */
#include "logic/help_window.h"

#include <QFont>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace velk {

// Entries appear in display order, and each empty string is a blank line on the page. Two adjacent
// literals inside one entry are joined by C++ into a single line, so each TIM example stays on one
// line.
QStringList HelpLines() {
  return {
      "AXIS.1=4.95|4.906|4.831|4.708|4.520|4.25|3.893|3.456|2.967|2.461|2.005|1.598|1.240|0.967|0.762|0.348;",
      "AXIS.2= -40|  -30|  -20|  -10|    0|  10|   20|   30|   40|   50|   60|   70|   80|   90|  100|  130;",
      "CONVERT.1=INPUT:ADC.1|AXIS_X:1|AXIS_Y:1;",
      "COMPARE.1=ADC.8>10.2|1;    или  COMPARE.2=ADC.8>ADC.1|2;   //Доступны \">\", \"<\", \"=\"",
      "AND.1=COMPARE.1|COMPARE.2|HI;",
      "OR.1=COMPARE.1|COMPARE.2;",
      "NOT.1=AND.1;",
      "",
      "",
      "TIM.1 = HI:1000 | LO:500  | ENABLE:DI.1; // простой таймер щелкающий с указанными интервалами при входе = 1, "
      "выход = 1 на 1000мс, затем в 0 на 500мс и цикл повторяется пока на входе = 1",
      "TIM.1 = HI:R    | LO:500  | ENABLE:DI.1; // при переходе входа из 1 в 0 ждет 500мс и устанавливает выход в 0, "
      "если в течении 500мс вход = 1 - выход остается в лог 1, а таймер перевзводится",
      "TIM.1 = HI:500  | LO:R    | ENABLE:DI.1; // при переходе входа из 0 в 1 ждет 500мс и устанавливает выход в 1, "
      "если в течении 500мс вход = 0 - таймер сбрасывается.",
      "TIM.1 = HI:0    | LO:1000 | ENABLE:DI.1; // при входе из 0 в 1 делаем один импульс 1000мс на выходе, не "
      "зависимо от состояния входа и перевзводимся после окончания.",
      "TIM.1 = HI:1000 | LO:0    | ENABLE:DI.1; // при входе из 1 в 0 делаем один импульс 1000мс на выходе, не "
      "зависимо от состояния входа и перевзводимся после окончания.",
      "",
      "COUNTER.1=UP:DI.1|DOWN_F:DI.2|RESET_F:DI.3|DEF:0|MIN:0|MAX:2|TYPE:OVER;",
      "COUNTER.2=UP:CAN_DI.4|DOWN:CAN_DI.5|RESET:NULL|DEF:0|MIN:0|MAX:2|TYPE:LIMIT;",
      "",
      "",
      "//Работа с датой и временем",
      "//Источник получения даты DATA",
      "//Источник получения времени: TIME_HHMM и TIME_HHMMSS",
      "",
      "",
      "",
  };
}

TfHelp::TfHelp(QWidget* parent) : QDialog(parent) {
  setObjectName("TfHelp");
  setWindowTitle("fHelp");
  resize(900, 500);
  auto* text = new QPlainTextEdit(this);
  text->setReadOnly(true);
  // With no wrapping and both scroll bars always present, long example lines keep their columns
  // aligned and scroll sideways instead.
  text->setLineWrapMode(QPlainTextEdit::NoWrap);
  text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QFont font("Consolas");
  font.setStyleHint(QFont::Monospace);  // the closest monospace face where Consolas is missing
  font.setFixedPitch(true);
  font.setPixelSize(16);
  text->setFont(font);
  // join('\n') turns each entry into one line of the page, blank ones included.
  text->setPlainText(HelpLines().join('\n'));
  auto* layout = new QVBoxLayout(this);
  // Zero margins let the text box fill the whole dialog.
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(text);
}

}  // namespace velk
