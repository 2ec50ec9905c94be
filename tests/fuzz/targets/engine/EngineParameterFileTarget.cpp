// The parameter file as krocalc reads it: defaults, the file, the day checks
// and the normalisation that follows.
#include "../../FuzzTargets.h"
#include "EngineScratch.h"
#include "run/ParameterFile.h"

namespace kro::fuzz {

void EngineParameterFile(std::string_view input) {
    static const auto context = MakeRunContext();
    LoadDefaults(*context);
    const std::string path = WriteScratchFile("input.par", input);
    if (ReadParameterFile(*context, path).status == ParameterFileResult::Status::InputError) return;
    if (!CheckDaySettings(context->settings, path).empty()) return;
    NormaliseSettings(context->settings);
}

} // namespace kro::fuzz
