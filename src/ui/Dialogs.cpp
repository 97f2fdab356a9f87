#include "Dialogs.h"

#include "Business.h"

QString Dialogs::titleOrDefault(const QString& title) {
    return title.isEmpty() ? Business::title() : title;
}
