#pragma once

#include "Calipra/App/AppModel.h"

#include <QString>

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

// Runs the event loop while the model's work runs, showing its progress as `what`.
void showProgressUntilDone(calipra::AppModel& model, const QString& what,
                           const std::optional<calipra::WorkProgress>& (calipra::AppModel::*progress)() const,
                           void (calipra::AppModel::*changed)(),
                           ProgressReport::Counting counting = ProgressReport::Counting::steps);
