#include "ProgressReport.h"

#include <QEventLoop>

#include <cstdio>
#include <unistd.h>

namespace {

constexpr int kBarWidth = 30;

} // namespace

ProgressReport::ProgressReport(QString what)
    : m_what(std::move(what))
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
        const int filled = total > 0 ? kBarWidth * done / total : 0;
        std::fprintf(stderr, "\r%s [%s%s] %d/%d", qPrintable(m_what), QByteArray(filled, '#').constData(),
                     QByteArray(kBarWidth - filled, ' ').constData(), done, total);
    } else {
        const int tenth = total > 0 ? 10 * done / total : 0;
        if (tenth == m_lastTenth)
            return;
        m_lastTenth = tenth;
        std::fprintf(stderr, "%s %d/%d\n", qPrintable(m_what), done, total);
    }
    m_drawn = true;
    std::fflush(stderr);
}

void showProgressUntilDone(calipra::AppModel& model, const QString& what,
                           const std::optional<calipra::WorkProgress>& (calipra::AppModel::*progress)() const,
                           void (calipra::AppModel::*changed)())
{
    if (!(model.*progress)())
        return;
    ProgressReport report(what);
    QEventLoop loop;
    const auto show = [&] {
        if (const std::optional<calipra::WorkProgress>& now = (model.*progress)())
            report.show(now->done, now->total);
        else
            loop.quit();
    };
    QObject::connect(&model, changed, &loop, show);
    show();
    loop.exec();
}
