#pragma once

#include "core/runtime/Form.h"

#include <array>
#include <cstdint>

namespace scenes {

// The critical mass: one fission leads to two more, and the cascade spreads
// in waves until the photograph of the explosion covers the window.
class Form2 : public runtime::Form {
public:
    explicit Form2(runtime::Program& program);

    runtime::CommandButton& Command1; // Start, then Nochmal
    runtime::CommandButton& Command2; // Weiter, never enabled here
    runtime::CommandButton& Command3; // Ende
    runtime::Timer& Timer1; // the first fission
    runtime::Timer& Timer2; // the cascade
    runtime::Image& Image1; // the photograph
    // Nuclei that split during a run.
    runtime::Shape& Shape1;
    runtime::Shape& Shape4;
    runtime::Shape& Shape6;
    runtime::Shape& Shape9;
    runtime::Shape& Shape10;
    runtime::Shape& Shape17;
    runtime::Shape& Shape18;
    runtime::Shape& Shape20;
    runtime::Shape& Shape21;
    runtime::Shape& Shape22;
    runtime::Shape& Shape23;
    runtime::Shape& Shape24;
    runtime::Shape& Shape26;
    runtime::Shape& Shape28;
    runtime::Shape& Shape35;
    runtime::Shape& Shape37;
    runtime::Shape& Shape38;
    runtime::Shape& Shape39;
    runtime::Shape& Shape40;
    // Neutrons of the first fission.
    runtime::Shape& Shape14;
    runtime::Shape& Shape15;
    runtime::Shape& Shape16;
    // Neutrons of the cascade.
    runtime::Shape& Shape41;
    runtime::Shape& Shape42;
    runtime::Shape& Shape43;
    runtime::Shape& Shape44;
    runtime::Shape& Shape45;
    runtime::Shape& Shape46;

    // Tick counters of Timer1 and Timer2.
    std::int16_t k = 0;
    std::int16_t l = 0;

private:
    void Command1_Click();
    void Timer1_Timer();
    void Timer2_Timer();

    // The six neutrons of the cascade, which fly out of Shape26 and Shape9 together.
    std::array<runtime::Shape*, 6> cascadeNeutrons();
};

} // namespace scenes
