#pragma once

#include "Calipra/App/BackgroundWorkers.h"

#include <QList>
#include <QObject>

#include <functional>

namespace calipra {

// Runs the steps one after another on the workers' long-run thread and returns at once. After
// each step, progress(steps done, what the step returned) is called on the receiver's thread, and
// finish after the last. Steps must not touch the receiver. When the workers go away, the steps
// not started are dropped and finish never comes.
void runStepsInBackground(const BackgroundWorkers& workers, QObject* receiver, QList<std::function<bool()>> steps,
                          std::function<void(int done, bool succeeded)> progress, std::function<void()> finish);

} // namespace calipra
