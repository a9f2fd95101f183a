/*
 * Writes progress to standard error in one of two styles, chosen once at construction by whether
 * that stream is a terminal.
 */
#include "ProgressReport.h"

#include <QEventLoop>

#include <cstdio>
#include <unistd.h>

namespace {

constexpr int kBarWidth = 30;

} // namespace

ProgressReport::ProgressReport(QString what, Counting counting)
    : m_what(std::move(what))
    , m_counting(counting)
    , m_onTerminal(isatty(fileno(stderr)) != 0)
{
}

ProgressReport::~ProgressReport()
{
    if (m_onTerminal && m_drawn)
        std::fprintf(stderr, "\n");
}

void ProgressReport::show(int done, int total)
{
    if (m_onTerminal) {
        // Integer division rounds down: 7 of 20 fills 30 * 7 / 20 = 10 cells. A total of 0 draws
        // an empty bar.
        const int filled = total > 0 ? kBarWidth * done / total : 0;
        std::fprintf(stderr, "\r%s [%s%s] %s", qPrintable(m_what), QByteArray(filled, '#').constData(),
                     QByteArray(kBarWidth - filled, ' ').constData(), amount(done, total).constData());
    } else {
        const int tenth = total > 0 ? 10 * done / total : 0;
        // The last tenth starts at -1, so the first call prints even at 0. With 40 steps counted
        // singly, the next line comes at step 4.
        if (tenth == m_lastTenth)
            return;
        m_lastTenth = tenth;
        std::fprintf(stderr, "%s %s\n", qPrintable(m_what), amount(done, total).constData());
    }
    m_drawn = true;
    std::fflush(stderr);
}

QByteArray ProgressReport::amount(int done, int total) const
{
    if (m_counting == Counting::steps)
        return QByteArray::number(done) + '/' + QByteArray::number(total);
    return QByteArray::number(total > 0 ? 100 * done / total : 0).rightJustified(3) + '%';
}
