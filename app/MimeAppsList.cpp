// mimeapps.list holds groups of "type=entry;entry;" lines; only one line of one group is edited.

#include "app/MimeAppsList.h"

#include <QStringList>

namespace quolm {

namespace {

// Turns the text of a mimeapps.list into a changed text, without touching the disk itself. Both
// edits have Parse split the text and find the group and the type's line by index, change the
// entries of that line, and join the lines again. The indices hold only until a line is added or
// removed.
const QString DefaultsGroup = "[Default Applications]";

struct TListText {
    QStringList Lines;
    int GroupStart = -1; // the header line
    int GroupEnd = -1;   // the line after the group's last
    int TypeLine = -1;
};

// Positions not found stay -1. Only the first group with the header counts, and if the type is
// repeated in it, the last such line is used.
TListText Parse(const QString& text, const QString& mimeType) {
    TListText list;
    list.Lines = text.split('\n');
    // Text ending in a line break splits into one empty piece too many. Dropping it keeps Join,
    // which ends the text with a break, from adding a blank line each time.
    if (!list.Lines.isEmpty() && list.Lines.back().isEmpty()) {
        list.Lines.removeLast();
    }
    for (int i = 0; i < list.Lines.size(); ++i) {
        const QString line = list.Lines[i].trimmed();
        if (line.startsWith('[')) {
            if (list.GroupStart >= 0 && list.GroupEnd < 0) {
                list.GroupEnd = i;
            }
            if (line == DefaultsGroup && list.GroupStart < 0) {
                list.GroupStart = i;
            }
        } else if (list.GroupStart >= 0 && list.GroupEnd < 0 &&
                   line.section('=', 0, 0).trimmed() == mimeType && line.contains('=')) {
            list.TypeLine = i;
        }
    }
    // A group with no header after it runs to the end of the text.
    if (list.GroupStart >= 0 && list.GroupEnd < 0) {
        list.GroupEnd = int(list.Lines.size());
    }
    return list;
}

QStringList Entries(const QString& line) {
    QStringList entries;
    // Everything after the first equals sign is split, so "=a; ;b;" gives a and b.
    for (const QString& entry : line.section('=', 1).split(';', Qt::SkipEmptyParts)) {
        if (!entry.trimmed().isEmpty()) {
            entries.push_back(entry.trimmed());
        }
    }
    return entries;
}

QString TypeLine(const QString& mimeType, const QStringList& entries) {
    return mimeType + "=" + entries.join(';') + ";";
}

QString Join(const QStringList& lines) {
    return lines.isEmpty() ? QString() : lines.join('\n') + '\n';
}

} // namespace

QString AddDefaultApplication(const QString& text, const QString& mimeType, const QString& entry) {
    TListText list = Parse(text, mimeType);
    if (list.GroupStart < 0) {
        if (!list.Lines.isEmpty() && !list.Lines.back().trimmed().isEmpty()) {
            list.Lines.push_back(QString());
        }
        list.Lines.push_back(DefaultsGroup);
        list.Lines.push_back(TypeLine(mimeType, {entry}));
        return Join(list.Lines);
    }
    if (list.TypeLine < 0) {
        list.Lines.insert(list.GroupStart + 1, TypeLine(mimeType, {entry}));
        return Join(list.Lines);
    }
    QStringList entries = Entries(list.Lines[list.TypeLine]);
    // Taking the entry out first moves it to the front without doubling it: adding a to "b;a;"
    // gives "a;b;".
    entries.removeAll(entry);
    entries.push_front(entry);
    list.Lines[list.TypeLine] = TypeLine(mimeType, entries);
    return Join(list.Lines);
}

QString RemoveDefaultApplication(const QString& text, const QString& mimeType,
                                 const QString& entry) {
    TListText list = Parse(text, mimeType);
    if (list.TypeLine < 0) {
        return text;
    }
    QStringList entries = Entries(list.Lines[list.TypeLine]);
    if (entries.removeAll(entry) == 0) {
        return text; // another program's choice
    }
    if (!entries.isEmpty()) {
        list.Lines[list.TypeLine] = TypeLine(mimeType, entries);
        return Join(list.Lines);
    }
    list.Lines.removeAt(list.TypeLine);
    // The removed line lay inside the group, so its end moves up by one.
    --list.GroupEnd;
    bool groupEmpty = true;
    for (int i = list.GroupStart + 1; i < list.GroupEnd; ++i) {
        groupEmpty = groupEmpty && list.Lines[i].trimmed().isEmpty();
    }
    if (groupEmpty) {
        // The header alone says nothing: it goes with the blank lines before it.
        list.Lines.erase(list.Lines.begin() + list.GroupStart, list.Lines.begin() + list.GroupEnd);
        while (list.GroupStart > 0 && list.GroupStart <= list.Lines.size() &&
               list.Lines[list.GroupStart - 1].trimmed().isEmpty()) {
            list.Lines.removeAt(--list.GroupStart);
        }
    }
    return Join(list.Lines);
}

} // namespace quolm
