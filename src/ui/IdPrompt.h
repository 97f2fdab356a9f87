#pragma once

#include "data/FindIndex.h"
#include "ui/Dialogs.h"

#include <QString>
#include <functional>
#include <optional>

class Database;
class QWidget;

// The prompts that ask for a record's id also take its name. While the clerk
// types, the records whose names start so are offered; an answer that does
// not start with a number is a name: the one record it matches, or the one
// the clerk picks from those it matches, answers with its id. An answer that
// starts with a number is read as before.
namespace IdPrompt {

constexpr int Screenful = 12;   // suggestions shown under the box
constexpr int MostChoices = 50; // records listed to pick from

struct Answer {
    // What the window reads as it always has: the text typed, or the id of
    // the record named; nullopt when cancelled.
    std::optional<QString> typed;
    // A name that no record has: the window says it found nothing.
    bool noMatch = false;
    // The clerk cancelled the list of matches: nothing to do.
    bool dropped = false;
    // With noMatch, the name as typed.
    QString unmatched = {};
};

// Records found by a typed text, at most `most`, best first; may throw DbError.
using Finder = std::function<QList<FindIndex::Found>(const QString& typed, int most)>;

// The records of `of` on the connection `db` gives when asked.
Finder finder(std::function<Database&()> db, FindIndex::Of of);

// True when the answer starts (blanks aside) with a letter: a name, not an id.
bool isName(const QString& answer);

// "name (id)", the way a record is offered.
QString shown(const FindIndex::Found& found);

// Asks with `prompt`; the name's lookup may throw DbError (suggestions that
// fail are simply not shown).
Answer ask(Dialogs& dialogs, QWidget* parent, const QString& prompt, const Finder& find,
           const QString& title = {});

// What ask does with an answer once typed: a name is looked up (the clerk
// picks one of several); an id, or nothing, is left as it is.
Answer resolve(Dialogs& dialogs, QWidget* parent, const std::optional<QString>& typed,
               const Finder& find, const QString& title = {});

} // namespace IdPrompt
