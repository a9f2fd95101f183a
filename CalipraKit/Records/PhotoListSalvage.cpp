#include "CalipraKit/Records/PhotoListSalvage.h"

#include "CalipraKit/Records/PhotoListJson.h"

#include <QString>

#include <algorithm>
#include <optional>

namespace calipra::PhotoListSalvage {
namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

qsizetype skipSpace(const QByteArray& text, qsizetype at)
{
    while (at < text.size() && isSpace(text[at]))
        ++at;
    return at;
}

// The end, one past its closing brace, of the object that opens at `start`; none when the text
// ends first. Braces inside strings do not count.
std::optional<qsizetype> objectEnd(const QByteArray& text, qsizetype start)
{
    int depth = 0;
    bool inString = false;
    for (qsizetype at = start; at < text.size(); ++at) {
        const char c = text[at];
        if (inString) {
            if (c == '\\')
                ++at;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            if (--depth == 0)
                return at + 1;
        }
    }
    return std::nullopt;
}

} // namespace

QList<PhotoRecord> readableRecords(const QByteArray& damaged)
{
    QList<PhotoRecord> records;
    qsizetype at = skipSpace(damaged, 0);
    if (at >= damaged.size() || damaged[at] != '[')
        return records;
    at = skipSpace(damaged, at + 1);
    while (at < damaged.size() && damaged[at] == '{') {
        const std::optional<qsizetype> end = objectEnd(damaged, at);
        if (!end)
            break;
        // One element decoded as a list of its own, under the same rules as a whole list.
        const QByteArray element = damaged.mid(at, *end - at);
        if (const std::optional<QList<PhotoRecord>> one = PhotoListJson::decode('[' + element + ']'))
            records.append(*one);
        at = skipSpace(damaged, *end);
        if (at >= damaged.size() || damaged[at] != ',')
            break;
        at = skipSpace(damaged, at + 1);
    }
    return records;
}

bool mayReferTo(const QList<QByteArray>& damagedLists, const QString& fileRef)
{
    const QByteArray name = fileRef.toUtf8();
    return std::any_of(damagedLists.cbegin(), damagedLists.cend(),
                       [&](const QByteArray& list) { return list.contains(name); });
}

} // namespace calipra::PhotoListSalvage
