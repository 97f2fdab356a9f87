#pragma once

#include "ui/ScriptedDialogs.h"

#include <QTest>

// Scripted dialogs that fail the running test: at once where a box meets an
// answer of another kind, and at the fixture's end (or at verify()) when a box
// went without an answer or an answer was never asked for.
class StrictDialogs : public ScriptedDialogs {
public:
    StrictDialogs() {
        onMistake = [](const QString& mistake) {
            QTest::qFail(qPrintable(mistake), __FILE__, __LINE__);
        };
    }
    ~StrictDialogs() override { verify(); }

    // For dialogs that outlive one test: checks what is left over, then starts afresh.
    void verify() {
        const QString left = leftovers();
        if (!left.isEmpty() && QTest::currentTestFunction() && !QTest::currentTestFailed())
            QTest::qFail(qPrintable(QStringLiteral("Scripted dialogs: ") + left), __FILE__,
                         __LINE__);
        reset();
    }
};
