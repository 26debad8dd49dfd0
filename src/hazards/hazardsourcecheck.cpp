/*
 * Checks the hazard-source panel's texts in a fixed order and settles the working values of one
 * save. checkHazardSource first fills defaults into the form: a blank mitigation rate becomes "0",
 * an empty count "1", an empty shown box "0", and a pipeline's inventory is set from its flow. It
 * then stops at the first failing check through the refuse lambda, which returns the values
 * settled so far together with the message. ammoniaSprayCheck runs only when the mitigation box is
 * shown, and it compares the rate with a range derived from a spray area only for the ammonia
 * substance number.
 */
#include "hazards/hazardsourcecheck.h"

#include "hazards/hazardsourcebounds.h"
#include "platform/core/numtext.h"
#include "platform/core/texttrim.h"

#include <cmath>
#include <limits>

namespace hazards {

namespace numtext = quarnel::numtext;
using quarnel::trimSpaceAndTab;

namespace {

//! A "> 0" test where a text that does not convert fails.
bool positiveNumber(const std::string& text)
{
    const auto v = numtext::parseSingle(text);
    return v && *v > 0;
}

// The match is exact, so a combo text that differs from the list item in spacing matches no
// category.
bool isCategory(const HazardSourceForm& form, Category k)
{
    return form.categoryText == categoryLayout(k).itemText;
}

std::optional<std::string> ammoniaSprayCheck(const HazardSourceForm& form)
{
    // The rate is parsed before the substance is tested, so an unreadable rate is refused for any
    // substance whenever the box is shown.
    const auto rate = numtext::parseSingle(trimSpaceAndTab(form.mitigationText));
    if (!rate) {
        return "事故处理装置消减泄漏气体的最大速率填写错误，请修改！";
    }
    const float bundThird = numtext::parseSingle(form.texts[2]).value_or(0) / 3;
    const std::string head = "根据喷淋设施设计要求，喷水速率介于每平米每分钟6至20升。\r\n";
    std::string note = head;
    const float volume = numtext::parseSingle(form.texts[4]).value_or(0);
    // A volume that is not positive gives radius 0, so the spray area stays 0 and only the bund
    // third can win.
    const auto cubeRoot = [](float x) { return x > 0 ? static_cast<float>(std::pow(x, 1.0 / 3)) : 0.0F; };
    float area = 0;
    if (isCategory(form, Category::VerticalTank)) {
        // Example: a volume of 628 gives 628/2/3.14 = 100, r ≈ 4.64 and an area ≈ 4.64 × 3.14 ×
        // 1.5 ≈ 21.9.
        const float r = cubeRoot(volume / 2 / 3.14F);
        area = r * 3.14F * 1.5F;
        note += "假设柱形罐有效喷雾覆盖一半外壁，且喷雾范围超出罐体1.5米。";
    } else if (isCategory(form, Category::Sphere)) {
        const float r = cubeRoot(3 * volume / 4 / 3.14F);
        area = r * 3.14F * 0.5F;
        note += "假设球形罐有效喷雾覆盖一半外壁，且喷雾范围超出罐体0.5米。";
    } else if (isCategory(form, Category::HorizontalTank)) {
        const float r = cubeRoot(volume / 4 / 3.14F);
        area = r * 3.14F * 4 * r * 1.5F;
        note += "假设卧罐有效喷雾覆盖一半外壁，且喷雾范围超出罐体1.5米。";
    }
    // The larger area is used; when the bund wins, its assumption replaces the tank assumption in
    // the note.
    if (bundThird > area) {
        area = bundThird;
        note = head + "假设围堰面积的三分之一为有效喷雾面积。";
    }
    // The text must equal std::to_string(ammoniaNumber) exactly, so padding or a leading zero
    // skips the range check.
    if (form.texts[6] != std::to_string(ammoniaNumber)) {
        return std::nullopt;
    }
    // a water spray of 6 to 20 L per m² and minute absorbs about 0.8 kg ammonia per L
    const auto rounded = [](double x) { return numtext::parseSingle(numtext::format(x, "0.00")).value_or(0); };
    // Each bound is rounded to two decimals through its text, so the comparison uses the bounds
    // the message shows. Example: an area of 21.86 gives lo = 21.86 × 6 / 60 × 0.8 ≈ 1.75 and hi ≈
    // 5.83.
    const float lo = rounded(static_cast<double>(area) * 6 / 60 * 0.8);
    const float hi = rounded(static_cast<double>(area) * 20 / 60 * 0.8);
    // Both bounds are inclusive; a rate equal to lo or hi passes.
    if (*rate > hi || *rate < lo) {
        return note + "\r\n" + "经粗略计算，水雾吸收氨气的最大速率介于" + numtext::singleText(lo) + "至" +
               numtext::singleText(hi) + " kg/s。" + "\r\n" + "请修改最大消减速率值！";
    }
    return std::nullopt;
}

} // namespace

float ambientTemperatureOf(const std::string& meanTemperatureText)
{
    if (meanTemperatureText.empty()) {
        return 5;
    }
    return numtext::parseSingle(meanTemperatureText).value_or(5);
}

CheckResult checkHazardSource(HazardSourceForm& form, const std::string& meanTemperatureText)
{
    CheckResult result;
    SaveValues& v = result.values;
    auto& texts = form.texts;
    // Returns a copy of result, so a refusal still carries the values settled before it.
    const auto refuse = [&result](std::string message) {
        result.refusal = std::move(message);
        return result;
    };
    v.ambientTemperature = ambientTemperatureOf(meanTemperatureText);

    if (trimSpaceAndTab(form.mitigationText).empty()) {
        form.mitigationText = "0";
    }
    // Only an exactly empty text is filled; a count of spaces reaches the numeric checks.
    if (texts[8].empty()) {
        texts[8] = "1";
    }
    if (texts[6].empty()) {
        return refuse("存储物质没有填写！");
    }
    // Box 4 is the vessel itself; any other checked box means leak parts that need a pipe
    // diameter.
    for (int k = 0; k < componentCount; ++k) {
        if (form.components[static_cast<std::size_t>(k)]) {
            ++v.checkedComponentCount;
            if (k != 4) {
                v.nonVesselComponents = true;
            }
        }
    }
    v.unitRupture = form.components[4];
    const bool explosives = isCategory(form, Category::Explosives);
    // Packaged explosives may be saved with no component checked.
    if (v.checkedComponentCount == 0 && !explosives) {
        return refuse("泄漏部件至少选一种！");
    }
    // Hidden boxes and the substance box are skipped, and box 3 (the name) needs no number. An
    // empty box 0 is refused outright only when several components are checked; otherwise it
    // becomes "0" and fails the later diameter checks.
    for (std::size_t i = 0; i < textBoxCount; ++i) {
        if (!form.shown[i] || i == 6) {
            continue;
        }
        const std::string s = trimSpaceAndTab(texts[i]);
        if (s.empty()) {
            if (i == 0 && v.checkedComponentCount > 1) {
                return refuse(form.captions[0] + " 没有填写！");
            }
            texts[i] = "0";
        } else if (i != 3 && !numtext::parseSingle(s)) {
            return refuse(form.captions[i] + " 必须填写数字！");
        }
    }
    if (form.mitigationShown) {
        if (auto message = ammoniaSprayCheck(form)) {
            return refuse(*message);
        }
    }
    v.workingPressure = numtext::parseSingle(texts[1]).value_or(0);
    const bool pressureCategory = isCategory(form, Category::Pipeline) || isCategory(form, Category::Boiler) ||
                                  isCategory(form, Category::PressureVessel) || isCategory(form, Category::Cylinder);
    // These four categories need a pressure of at least 0.2.
    if (pressureCategory && v.workingPressure < 0.2F) {
        return refuse(" 锅炉或压力钢瓶的内部压力不能小于0.2！");
    }
    v.containmentFactor = form.containmentIndex == 1 ? 0.1F : 1.0F;

    // a count beyond the range of a whole number is refused, never taken as 0
    const double count = numtext::roundToEven(static_cast<double>(numtext::parseSingle(texts[8]).value_or(0)));
    if (count > std::numeric_limits<int>::max() || count < std::numeric_limits<int>::min()) {
        return refuse(rangeRefusal(form.captions[8], unitCountBound));
    }
    // The count is rounded half to even, so "2.5" stores 2 and "3.5" stores 4.
    v.unitCount = static_cast<int>(count);

    if (!explosives) {
        if (isCategory(form, Category::Pipeline)) {
            if (!positiveNumber(texts[7])) {
                return refuse(form.captions[7] + " 必须大于0！");
            }
            // the mass released in 600 s
            texts[4] = numtext::singleText(600 * *numtext::parseSingle(texts[7]));
        } else {
            const bool continuous = isCategory(form, Category::ContinuousUnit);
            if (continuous) {
                if (!positiveNumber(texts[4])) {
                    return refuse(form.captions[4] + " 必须大于0！");
                }
            } else if (const auto volume = numtext::parseSingle(texts[4]); volume && *volume < 0) {
                // Only a negative volume is replaced; a zero volume stays.
                texts[4] = "0.1";
            }
            if (!positiveNumber(texts[8])) {
                return refuse(form.captions[8] + " 必须大于0！");
            }
            if (v.nonVesselComponents) {
                if (!positiveNumber(texts[0])) {
                    return refuse(form.captions[0] + " 必须大于0！");
                }
                if (continuous && !positiveNumber(texts[7])) {
                    return refuse(form.captions[7] + " 必须大于0！");
                }
            }
        }
    }
    // This check applies to explosives too, since nonVesselComponents only follows the checked
    // boxes. A hidden, empty box 0 gives d = 0 and is refused.
    if (v.nonVesselComponents) {
        const std::string s = trimSpaceAndTab(texts[0]);
        float d = 0;
        if (!s.empty()) {
            const auto parsed = numtext::parseSingle(s);
            if (!parsed) {
                return refuse("管道内径输入的信息格式不符合要求！");
            }
            d = *parsed;
        }
        if (d < 5) {
            return refuse(form.captions[0] + "没有填写或小于5mm！请填写。");
        }
    }
    return result;
}

} // namespace hazards
