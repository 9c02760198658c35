#pragma once

#include "Form.h"

#include <array>
#include <cstdint>

namespace scenes {

// The subcritical mass: one fission leads to a second one, whose neutrons escape.
class Form1 : public rt::Form {
public:
    explicit Form1(rt::Program& program);

    rt::CommandButton& Command1; // Start, then Nochmal
    rt::CommandButton& Command2; // Weiter
    rt::CommandButton& Command3; // Ende
    rt::Timer& Timer1; // the first fission
    rt::Timer& Timer2; // the second fission
    rt::Label& Label1;
    rt::Label& Label2;
    rt::Label& Label3;
    rt::Label& Label4;
    rt::Label& Label5;
    rt::Shape& Shape4; // nucleus of the first fission
    rt::Shape& Shape9; // nucleus of the second fission
    rt::Shape& Shape11; // control array Shape11, member 0
    rt::Shape& Shape12; // the neutron that reaches Shape9
    rt::Shape& Shape13;
    rt::Shape& Shape14;
    rt::Shape& Shape15;
    rt::Shape& Shape16;

    // Tick counters of Timer1 and Timer2, and the hit test's last distance, in twips.
    std::int16_t i = 0;
    std::int16_t j = 0;
    float deltax = 0;
    float deltay = 0;
    float Abstand = 0;

private:
    // The three neutrons of the first fission.
    std::array<rt::Shape*, 3> firstNeutrons();
    void Command1_Click();
    void Timer1_Timer();
    void Timer2_Timer();

    // Where the first run shows the first fission's neutrons, inside Shape4: the layout's positions.
    std::array<rt::Box, 3> m_firstNeutronBoxes{};
};

} // namespace scenes
