#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

// Every box a window shows goes through here, so tests can answer them.
// An empty title means the program's title.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // OK only, no icon.
    virtual void information(QWidget* parent, const QString& text, const QString& title = {}) = 0;
    // As information(), with `details` (many lines) behind a Details button.
    // By default the text alone.
    virtual void informationWithDetails(QWidget* parent, const QString& text,
                                        const QString& details, const QString& title = {});
    // OK, exclamation icon.
    virtual void warning(QWidget* parent, const QString& text, const QString& title = {}) = 0;
    // OK, critical icon: a failure the clerk did not cause (the database, the printer).
    virtual void error(QWidget* parent, const QString& text, const QString& title = {}) = 0;
    // Yes and No, question icon; true for Yes.
    virtual bool question(QWidget* parent, const QString& text, const QString& title) = 0;
    // One line of entry, no default text; nullopt when cancelled.
    virtual std::optional<QString> input(QWidget* parent, const QString& prompt,
                                         const QString& title = {}) = 0;
    // One of `items` (the first offered), as the standard item choice; nullopt
    // when cancelled. Windows that do not offer one keep the default: cancelled.
    virtual std::optional<QString> choice(QWidget* parent, const QString& prompt,
                                          const QStringList& items, const QString& title = {}) {
        (void)parent, (void)prompt, (void)items, (void)title;
        return std::nullopt;
    }
    // A file to save to; empty when cancelled.
    virtual QString saveFileName(QWidget* parent, const QString& caption, const QString& suggested,
                                 const QString& filter) = 0;

    // A file to read; empty when cancelled (or where no box can be shown).
    virtual QString openFileName(QWidget* parent, const QString& caption, const QString& filter) {
        (void)parent, (void)caption, (void)filter;
        return {};
    }
    // A record offered while an id is typed: shown as `shown`, and `id` goes
    // into the box when the clerk takes it.
    struct Suggestion {
        QString shown;
        QString id;
    };
    using Suggester = std::function<QList<Suggestion>(const QString& typed)>;
    // As input(), with the records `suggest` gives for the text typed so far
    // listed under the box. By default no list.
    virtual std::optional<QString> inputWithSuggestions(QWidget* parent, const QString& prompt,
                                                        const Suggester& suggest,
                                                        const QString& title = {});
    // One of `items`, picked from a list (arrows and Enter); its index, or
    // nullopt when cancelled. By default cancelled.
    virtual std::optional<int> choose(QWidget* parent, const QString& prompt,
                                      const QStringList& items, const QString& title = {});

    // How many of each of `items`, in one box with a spin box each, from 0 to
    // the item's `most`; the counts in order, or nullopt when cancelled. By
    // default cancelled.
    struct Count {
        QString label;
        int most = 0;
    };
    virtual std::optional<QList<int>> counts(QWidget* parent, const QString& prompt,
                                             const QList<Count>& items, const QString& title = {});

    static QString titleOrDefault(const QString& title);
};
