#pragma once

#include "core/runtime/Form.h"

#include <array>
#include <cstdint>

namespace scenes {

// The subcritical mass: one fission leads to a second one, whose neutrons escape.
class Form1 : public runtime::Form {
public:
    explicit Form1(runtime::Program& program);

    runtime::CommandButton& Command1; // Start, then Nochmal
    runtime::CommandButton& Command2; // Weiter
    runtime::CommandButton& Command3; // Ende
    runtime::Timer& Timer1; // the first fission
    runtime::Timer& Timer2; // the second fission
    runtime::Label& Label1;
    runtime::Label& Label2;
    runtime::Label& Label3;
    runtime::Label& Label4;
    runtime::Label& Label5;
    runtime::Shape& Shape4; // nucleus of the first fission
    runtime::Shape& Shape9; // nucleus of the second fission
    runtime::Shape& Shape11; // control array Shape11, member 0
    runtime::Shape& Shape12; // the neutron that reaches Shape9
    runtime::Shape& Shape13;
    runtime::Shape& Shape14;
    runtime::Shape& Shape15;
    runtime::Shape& Shape16;

    // Tick counters of Timer1 and Timer2, and the hit test's last distance, in twips.
    std::int16_t i = 0;
    std::int16_t j = 0;
    float deltax = 0;
    float deltay = 0;
    float Abstand = 0;

private:
    // The three neutrons of the first fission.
    std::array<runtime::Shape*, 3> firstNeutrons();
    void Command1_Click();
    void Timer1_Timer();
    void Timer2_Timer();

    // Where the first run shows the first fission's neutrons, inside Shape4: the layout's positions.
    std::array<runtime::Box, 3> m_firstNeutronBoxes{};
};

} // namespace scenes
