#pragma once

#include "Calipra/App/WorkProgress.h"

#include <QEventLoop>
#include <QObject>

#include <QString>

#include <optional>

// The progress of a long command on standard error: a bar redrawn in place on a terminal, and
// plain lines (no carriage returns) in a log, one each time another tenth is done.
class ProgressReport {
public:
    // Steps that mean something to the reader (patients) are counted; others show as a percentage.
    enum class Counting { steps, percent };

    explicit ProgressReport(QString what, Counting counting = Counting::steps);
    ProgressReport(const ProgressReport&) = delete;
    ProgressReport& operator=(const ProgressReport&) = delete;
    // Ends the bar's line on a terminal.
    ~ProgressReport();

    void show(int done, int total);

private:
    [[nodiscard]] QByteArray amount(int done, int total) const;

    QString m_what;
    Counting m_counting;
    bool m_onTerminal;
    int m_lastTenth = -1;
    bool m_drawn = false;
};

// Runs the event loop while the controller's work runs, showing its progress as `what`.
template <typename Controller>
void showProgressUntilDone(Controller& controller, const QString& what,
                           const std::optional<calipra::WorkProgress>& (Controller::*progress)() const,
                           void (Controller::*changed)(),
                           ProgressReport::Counting counting = ProgressReport::Counting::steps)
{
    if (!(controller.*progress)())
        return;
    ProgressReport report(what, counting);
    QEventLoop loop;
    const auto show = [&] {
        if (const std::optional<calipra::WorkProgress>& now = (controller.*progress)())
            report.show(now->done, now->total);
        else
            loop.quit();
    };
    QObject::connect(&controller, changed, &loop, show);
    show();
    loop.exec();
}
