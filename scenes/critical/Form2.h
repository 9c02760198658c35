#pragma once

#include "Form.h"

#include <array>
#include <cstdint>

namespace scenes {

// The critical mass: one fission leads to two more, and the cascade spreads
// in waves until the photograph of the explosion covers the window.
class Form2 : public rt::Form {
public:
    explicit Form2(rt::Program& program);

    rt::CommandButton& Command1; // Start, then Nochmal
    rt::CommandButton& Command2; // Weiter, never enabled here
    rt::CommandButton& Command3; // Ende
    rt::Timer& Timer1; // the first fission
    rt::Timer& Timer2; // the cascade
    rt::Image& Image1; // the photograph
    // Nuclei that split during a run.
    rt::Shape& Shape1;
    rt::Shape& Shape4;
    rt::Shape& Shape6;
    rt::Shape& Shape9;
    rt::Shape& Shape10;
    rt::Shape& Shape17;
    rt::Shape& Shape18;
    rt::Shape& Shape20;
    rt::Shape& Shape21;
    rt::Shape& Shape22;
    rt::Shape& Shape23;
    rt::Shape& Shape24;
    rt::Shape& Shape26;
    rt::Shape& Shape28;
    rt::Shape& Shape35;
    rt::Shape& Shape37;
    rt::Shape& Shape38;
    rt::Shape& Shape39;
    rt::Shape& Shape40;
    // Neutrons of the first fission.
    rt::Shape& Shape14;
    rt::Shape& Shape15;
    rt::Shape& Shape16;
    // Neutrons of the cascade.
    rt::Shape& Shape41;
    rt::Shape& Shape42;
    rt::Shape& Shape43;
    rt::Shape& Shape44;
    rt::Shape& Shape45;
    rt::Shape& Shape46;

    // Tick counters of Timer1 and Timer2.
    std::int16_t k = 0;
    std::int16_t l = 0;

private:
    void Command1_Click();
    void Timer1_Timer();
    void Timer2_Timer();

    // The six neutrons of the cascade, which fly out of Shape26 and Shape9 together.
    std::array<rt::Shape*, 6> cascadeNeutrons();
};

} // namespace scenes
