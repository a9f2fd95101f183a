#pragma once

#include <QObject>

#include <functional>

// Long work on the main thread cut into steps, so that the window stays responsive in between.
namespace calipra::MainThreadSteps {

// Calls step for 0, 1, … count - 1, one call per turn of the context's event loop, then finish;
// returns at once. Stops without finishing when the context is destroyed.
void run(QObject* context, int count, std::function<void(int)> step, std::function<void()> finish);

} // namespace calipra::MainThreadSteps
