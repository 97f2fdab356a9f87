/*
 * Lets an id prompt accept a name. ask offers suggestions while the clerk types, then hands the
 * answer to resolve, which turns a name into an id through the same Finder. A Finder built by
 * finder opens a FindIndex on whatever database db returns at each call. Answers that are not
 * names pass through untouched.
 */
#include "ui/IdPrompt.h"

#include "data/Database.h"

namespace IdPrompt {

Finder finder(std::function<Database&()> db, FindIndex::Of of) {
    return [db = std::move(db), of](const QString& typed, int most) {
        return FindIndex(db()).find(of, typed, most);
    };
}

bool isName(const QString& answer) {
    // Leading blanks are skipped and the first other character decides: "  Smith" is a name, " 42"
    // is not, and an empty or blank answer is not. A high surrogate counts, which covers letters
    // outside the basic plane.
    for (QChar c : answer) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') ||
            c == QLatin1Char('\r'))
            continue;
        return c.isLetter() || c.isHighSurrogate();
    }
    return false;
}

QString shown(const FindIndex::Found& found) {
    // A very long name would push the id out of sight.
    QString name = found.name.simplified();
    // Names over 60 characters keep 59 plus an ellipsis, so the name part never exceeds 60 before
    // the detail and id.
    if (name.size() > 60)
        name = name.left(59) + QChar(0x2026);
    if (!found.detail.isEmpty())
        name += QStringLiteral(", ") + found.detail;
    // Put together piece by piece: this runs for every line at every keystroke.
    name += QStringLiteral(" (");
    name += QString::number(found.id);
    name += QLatin1Char(')');
    return name;
}

Answer ask(Dialogs& dialogs, QWidget* parent, const QString& prompt, const Finder& find,
           const QString& title) {
    // Each suggestion pairs the shown line with the bare id; at most Screenful are asked for on
    // each keystroke.
    const Dialogs::Suggester suggest = [&find](const QString& typed) {
        QList<Dialogs::Suggestion> out;
        try {
            for (const auto& f : find(typed, Screenful))
                out.append({shown(f), QString::number(f.id)});
        } catch (const DbError&) {
            // Typing goes on without suggestions; the answer's lookup reports it.
        }
        return out;
    };
    return resolve(dialogs, parent, dialogs.inputWithSuggestions(parent, prompt, suggest, title),
                   find, title);
}

Answer resolve(Dialogs& dialogs, QWidget* parent, const std::optional<QString>& typed,
               const Finder& find, const QString& title) {
    // Cancelled answers and answers that read as ids come back unchanged, with both flags false.
    if (!typed || !isName(*typed))
        return {typed};
    const auto found = find(*typed, MostChoices);
    // No match: typed is empty, noMatch is set and the trimmed name is carried for the message.
    if (found.isEmpty())
        return {std::nullopt, true, false, typed->trimmed()};
    if (found.size() == 1)
        return {QString::number(found.first().id)};
    QStringList items;
    for (const auto& f : found)
        items << shown(f);
    const auto picked = dialogs.choose(
        parent,
        QStringLiteral("More than one record matches \"%1\": pick one.").arg(typed->trimmed()),
        items, title);
    // Cancelling the list sets dropped with typed empty; otherwise the picked index maps back into
    // found, which is in the same order as items.
    if (!picked)
        return {std::nullopt, false, true};
    return {QString::number(found.at(*picked).id)};
}

} // namespace IdPrompt
