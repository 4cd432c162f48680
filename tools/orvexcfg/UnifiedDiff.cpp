/*
 * Produces a unified diff with a single hunk. It trims the leading and trailing lines the two
 * texts share and prints the middle as removed and added lines, with up to three lines of context
 * on each side. The five-argument form locates the hunk with one pair of texts but prints its
 * lines from another pair. When the line counts of the two pairs differ, it diffs the shown texts
 * instead.
 */
#include "UnifiedDiff.h"

#include <QStringList>

#include <algorithm>

namespace orvexcfg {
namespace {

// The number of unchanged lines shown before and after the hunk.
constexpr int kContext = 3;

QStringList linesOf(const QString& text)
{
    // A trailing line end leaves an empty last item, which is dropped, so "a\nb\n" and "a\nb" both
    // give two lines.
    QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.last().isEmpty())
        lines.removeLast(); // the text ends with a line end
    return lines;
}

QString range(int start, int count)
{
    // A count of 1 prints only the start, and a count of 0 prints start - 1: range(4, 0) gives
    // "3,0", as unified diffs write empty ranges.
    return count == 1 ? QString::number(start) : QStringLiteral("%1,%2").arg(count == 0 ? start - 1 : start).arg(count);
}

} // namespace

QString unifiedDiff(const QString& name, const QString& before, const QString& after)
{
    return unifiedDiff(name, before, after, before, after);
}

QString unifiedDiff(const QString& name, const QString& before, const QString& after, const QString& shownBefore,
                    const QString& shownAfter)
{
    if (before == after)
        return QString();
    const QStringList a = linesOf(before);
    const QStringList b = linesOf(after);
    const QStringList shownA = linesOf(shownBefore);
    const QStringList shownB = linesOf(shownAfter);
    if (shownA.size() != a.size() || shownB.size() != b.size())
        return unifiedDiff(name, shownBefore, shownAfter); // no line for line: what is shown decides
    int head = 0;
    while (head < a.size() && head < b.size() && a.at(head) == b.at(head))
        ++head;
    int tail = 0;
    // The tail may not reach into the head, so no shared line is counted twice: for "x" against
    // "x\nx", head is 1 and tail is 0.
    while (tail < a.size() - head && tail < b.size() - head && a.at(a.size() - 1 - tail) == b.at(b.size() - 1 - tail))
        ++tail;
    // With head 5, the context starts at index 2; with head 1, at index 0.
    const int from = std::max(0, head - kContext);
    const int aEnd = std::min(a.size(), a.size() - tail + kContext);
    const int bEnd = std::min(b.size(), b.size() - tail + kContext);
    QString diff = QStringLiteral("--- a/%1\n+++ b/%1\n@@ -%2 +%3 @@\n")
                       .arg(name, range(from + 1, aEnd - from), range(from + 1, bEnd - from));
    for (int i = from; i < head; ++i)
        diff += QLatin1Char(' ') + shownA.at(i) + QLatin1Char('\n');
    for (int i = head; i < a.size() - tail; ++i)
        diff += QLatin1Char('-') + shownA.at(i) + QLatin1Char('\n');
    for (int i = head; i < b.size() - tail; ++i)
        diff += QLatin1Char('+') + shownB.at(i) + QLatin1Char('\n');
    for (int i = a.size() - tail; i < aEnd; ++i)
        diff += QLatin1Char(' ') + shownA.at(i) + QLatin1Char('\n');
    return diff;
}

} // namespace orvexcfg
