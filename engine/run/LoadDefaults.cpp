// The engine's default settings, used for every key the parameter file omits.
#include "run/ParameterFile.h"

namespace kro {

namespace {

// Cuts the text to width and then pads it with blanks, so the result is always exactly width
// characters long. For example, "abc" with width 5 gives "abc  ".
std::string Padded(std::string_view text, int width) {
    std::string value(text.substr(0, static_cast<std::size_t>(width)));
    value.resize(static_cast<std::size_t>(width), ' ');
    return value;
}

} // namespace

void LoadDefaults(RunContext& context) {
    RunSettings& s = context.settings;
    // Resets every setting to its member initialiser first, so a reused context carries nothing
    // over from an earlier run.
    s = RunSettings{};
    s.FlowDataFileName = Padded("c:\\temp\\Test.Dat", FileNameWidth);
    s.OutSCOFileName = Padded("c:\\temp\\Previous.pcs", FileNameWidth);
    s.OutPCTFileName = Padded("c:\\temp\\Previous.pct", FileNameWidth);
    s.OutSUMFileName = Padded("c:\\temp\\Previous.ann", FileNameWidth);
    s.OutRVAFileName = Padded("c:\\temp\\Previous.RVA", FileNameWidth);
    s.OutBAWFileName = Padded("c:\\temp\\Previous.baw", FileNameWidth);
    s.OutLSQFileName = Padded("c:\\temp\\Previous.lsq", FileNameWidth);
    s.OutMSGFileName = Padded("c:\\temp\\Previous.msg", FileNameWidth);
    s.OutFDCFileName = Padded("c:\\temp\\Previous.fdc", FileNameWidth);
    s.ReportTitle = Padded("Test Data", TitleWidth);
    for (std::string* type : {&s.HighFlowThresholdType, &s.LowFlowThresholdType, &s.SmallFloodType, &s.LargeFloodType,
                              &s.ExtremeLowFlowType})
        *type = Padded("", TypeWidth);
    s.PreExcludedYears = Padded("", ExcludedYearsWidth);
    s.PostExcludedYears = Padded("", ExcludedYearsWidth);
    // Must run before the parameters are read, since reading can add messages, such as the one for
    // a file that cannot be opened.
    ClearMessages(context.messages);
}

} // namespace kro
