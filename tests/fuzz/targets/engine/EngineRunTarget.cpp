// A whole krocalc run in process, through the driver's steps, on the files of
// the scratch folder. Every file name of the parameter group is replaced by
// one in the scratch folder, so that an input never names where to write.
#include "../../FuzzTargets.h"
#include "EngineScratch.h"
#include "reports/MessageList.h"
#include "run/ParameterFile.h"
#include "run/RunAnalysis.h"

#include <cctype>

namespace kro::fuzz {

namespace {

constexpr std::string_view OnePeriodGroup = "&initial\nTwoPeriodAnalysisFlag=F\nImpactYear=0\n/\n";

bool StartsWithGroup(std::string_view input) {
    constexpr std::string_view start = "&initial";
    if (input.size() < start.size()) return false;
    for (std::size_t i = 0; i < start.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(input[i])) != start[i]) return false;
    return true;
}

// Splits the input after the group's closing line "/".
void SplitInput(std::string_view input, std::string_view& group, std::string_view& flows) {
    group = OnePeriodGroup;
    flows = input;
    if (!StartsWithGroup(input)) return;
    for (std::size_t at = input.find("\n/"); at != std::string_view::npos; at = input.find("\n/", at + 1)) {
        const std::size_t end = at + 2;
        if (end == input.size() || input[end] == '\n' || input[end] == '\r') {
            const std::size_t next = input.find('\n', end);
            group = input.substr(0, end);
            flows = next == std::string_view::npos ? std::string_view() : input.substr(next + 1);
            return;
        }
    }
}

void ScratchName(std::string& setting, const char* name) {
    setting = ScratchFolder() + "/" + name;
    setting.resize(FileNameWidth, ' ');
}

} // namespace

void EngineRun(std::string_view input) {
    std::string_view group;
    std::string_view flows;
    SplitInput(input, group, flows);
    // A new context, as every krocalc process has: nothing carries over between inputs.
    const auto context = MakeRunContext();
    RunContext& run = *context;
    LoadDefaults(run);
    const std::string parameterPath = WriteScratchFile("input.par", group);
    if (ReadParameterFile(run, parameterPath).status == ParameterFileResult::Status::InputError) return;
    if (!CheckDaySettings(run.settings, parameterPath).empty()) return;
    NormaliseSettings(run.settings);

    WriteScratchFile("input.dat", flows);
    RunSettings& s = run.settings;
    ScratchName(s.FlowDataFileName, "input.dat");
    ScratchName(s.OutSCOFileName, "output.sco");
    ScratchName(s.OutPCTFileName, "output.pct");
    ScratchName(s.OutSUMFileName, "output.ann");
    ScratchName(s.OutRVAFileName, "output.rva");
    ScratchName(s.OutBAWFileName, "output.baw");
    ScratchName(s.OutLSQFileName, "output.lsq");
    ScratchName(s.OutMSGFileName, "output.msg");
    ScratchName(s.OutFDCFileName, "output.fdc");
    RunAnalysis(run);
    WriteMessagesFile(run.messages, ScratchFolder() + "/output.msg");
}

} // namespace kro::fuzz
