// Runs the built engine on a real daily record for the results tests: the
// record is written as the engine's daily flow file and the analysis as its
// parameter file, both as the application writes them.
#pragma once

#include <QDate>
#include <QString>

#include <vector>

namespace results_test {

struct DatedFlow {
    QDate Date;
    double Flow = 0;
};

// The Neuse River record below Falls Lake Dam (closed 1981), from the shared data.
std::vector<DatedFlow> ReadNeuseRecord();
// The French Broad River at Asheville, water years 1896 to 2000.
std::vector<DatedFlow> ReadFrenchBroadRecord();

struct EngineAnalysis {
    bool TwoPeriod = false;
    bool Parametric = false;
    bool TwoSeasons = false;
    int FirstYear = 0;
    int ImpactYear = 0; // two periods only
    int LastYear = 0;
};

// Writes input.dat and input.par into folder and runs krocalc there; true
// when the engine ended normally.
bool RunEngine(const QString& folder, const std::vector<DatedFlow>& record, const EngineAnalysis& analysis);

} // namespace results_test
