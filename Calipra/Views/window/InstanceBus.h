#pragma once

#include <QString>
#include <QStringList>

// How a second start on a library reaches the window already open on it: over the session bus,
// where that window owns a name of its library's own.
namespace calipra::InstanceBus {

inline constexpr const char* kInterface = "org.calipra.Calipra";
inline constexpr const char* kObjectPath = "/org/calipra/Calipra";

// "org.calipra.Calipra" for the user's own library; for another data folder that name with a
// suffix drawn from the folder's canonical path, so that a window on each library has a name.
[[nodiscard]] QString serviceName(const QString& dataDirectory);

// Whether the user's session has a bus: one is named in the environment, or listens in the runtime
// folder. Without, nothing connects, so that no bus is started just for a window.
[[nodiscard]] bool sessionBusAvailable();

// Hands the paths, made absolute, to the window open on the library; false when there is no
// session bus, no such window or it does not answer.
[[nodiscard]] bool handOver(const QString& dataDirectory, const QStringList& paths);

} // namespace calipra::InstanceBus
