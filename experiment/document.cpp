#include "experiment/document.h"

namespace lumera {

QByteArray writeExperiment(const BenchSetup&) { return QByteArray("{}"); }
ExperimentRead readExperiment(const QByteArray&) { return {std::nullopt, QStringLiteral("?")}; }
QStringList exampleFiles() { return {}; }

}  // namespace lumera
