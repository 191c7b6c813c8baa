#pragma once

// QScintilla's headers, for the logic editor. They spell Qt's signals and
// slots with the bare keywords, which the program leaves undefined
// (QT_NO_KEYWORDS: the model has fields named signals and slots); here the
// keywords stand for Qt's macros while those headers are read, and no longer.
#define signals Q_SIGNALS
#define slots Q_SLOTS
#include <Qsci/qsciabstractapis.h>
#include <Qsci/qscilexercustom.h>
#include <Qsci/qsciscintilla.h>
#undef signals
#undef slots
