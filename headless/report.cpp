/*
 * Builds the report as an ordered JSON object, whose keys come out in the order they are added,
 * and hands the whole text to replaceFile at once. How the run ended comes first, then the time
 * and registers, then one object per planned step. Cycles and registers are read from the live
 * machine state, so the call belongs after the run has finished.
 */
#include "headless/report.h"

#include <nlohmann/json.hpp>

#include "cpu/cpu6809.h"
#include "headless/steps.h"
#include "input/keyboard_simulation.h"
#include "machine/clock.h"
#include "persist/replace_file.h"
#include "sound/sound.h"

namespace {

using Json = nlohmann::ordered_json;

const char* outcomeName(StepOutcome outcome) {
    switch (outcome) {
    case StepOutcome::done: return "done";
    case StepOutcome::failed: return "failed";
    case StepOutcome::interrupted: return "interrupted";
    case StepOutcome::notRun: return "not run";
    }
    return "";
}

Json factsObject(const ReportFacts& facts) {
    Json object = Json::object();
    // The visit keeps each value's own JSON type: boolean, integer or string. A name told twice
    // keeps its first place and takes the last value.
    for (const ReportFact& fact : facts)
        std::visit([&](const auto& value) { object[fact.name] = value; }, fact.value);
    return object;
}

Json registers() {
    return Json{{"PC", cpu.PC & 0xFFFF},
                {"A", cpu.A},
                {"B", cpu.B},
                {"X", cpu.X},
                {"Y", cpu.Y},
                {"U", cpu.U},
                {"S", cpu.S},
                {"DP", cpu.DP},
                {"CC", cpu.CC}};
}

Json stepObject(const Step& step, const StepRecord& record) {
    Json object = {{"step", step.name}};
    if (!step.value.empty()) object["value"] = step.value;
    if (!step.origin.empty()) object["from"] = step.origin;
    object["outcome"] = outcomeName(record.outcome);
    object["cycles"] = record.cycles;
    if (!record.message.empty()) object["message"] = record.message;
    if (!record.facts.empty()) object["result"] = factsObject(record.facts);
    return object;
}

} // namespace

int64_t cyclesRun() {
    return emulatedCycles + simulationCycles;
}

bool writeReport(const std::string& path, const RunPlan& plan, const std::vector<StepRecord>& steps,
                 const RunEnd& end, std::string& error) {
    Json report = {{"status", end.status}, {"reason", end.reason}};
    if (!end.message.empty()) report["message"] = end.message;
    // These facts sit at the top level, not under "result" as a step's do, so one named "status"
    // would replace the exit status.
    for (const ReportFact& fact : end.facts)
        std::visit([&](const auto& value) { report[fact.name] = value; }, fact.value);
    report["cycles"] = cyclesRun();
    // Integer division: a frame begun but not completed is not counted.
    report["frames"] = cyclesRun() / cyclesPerFrame;
    report["registers"] = registers();
    Json list = Json::array();
    // A step beyond the end of the records gets a default one, shown as "not run" with 0 cycles.
    for (size_t i = 0; i < plan.steps.size(); ++i)
        list.push_back(stepObject(plan.steps[i], i < steps.size() ? steps[i] : StepRecord{}));
    report["steps"] = list;
    // Texts that are not UTF-8 (a file name in another encoding) are written with U+FFFD in their place.
    const std::string text = report.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
    const ReplaceResult written =
        replaceFile(path, reinterpret_cast<const uint8_t*>(text.data()), text.size());
    if (written == ReplaceResult::written) return true;
    error = "cannot write the report \"" + path + "\": " + notWrittenReason(path, written);
    return false;
}
