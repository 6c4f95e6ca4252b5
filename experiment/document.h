#pragma once
// Placeholder of the experiment file until its own lands: the interface the window relies on.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

#include "experiment/benchsetup.h"

namespace lumera {

struct ExperimentRead {
    std::optional<BenchSetup> setup;
    QString error;
};

QByteArray writeExperiment(const BenchSetup& setup);
ExperimentRead readExperiment(const QByteArray& bytes);
QStringList exampleFiles();

}  // namespace lumera
