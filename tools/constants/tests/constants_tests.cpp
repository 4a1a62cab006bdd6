/*
 * Checks the table of constants, the entering of a constant into a session, and the page state of
 * ConstantsView. One parameterised case for each number from 0 to 41 pins its name and the exact
 * text its float value renders to, so a changed mantissa, exponent or text format shows up here.
 * The other tests cover the rejected numbers −1 and 42. They also check that entering plays one
 * click for each success and none on failure, and they step through a sequence of page and mode
 * changes.
 */
#include "core/feedback.h"
#include "core/session.h"
#include "tools/constants/constants_table.h"

#include <gtest/gtest.h>

namespace nuvra::tools::constants {
namespace {

// One row of the parameterised suite. The name becomes the test's suffix through the lambda at the
// end of the suite, so each name must be unique and use only letters, digits and underscores. The
// tooltip and entry are compared with constantAt's name and entryText.
struct ConstantCase {
    const char* name;
    int number;
    const char* tooltip;
    const char* entry;
};

class ConstantsTableTest : public testing::TestWithParam<ConstantCase> {};

TEST_P(ConstantsTableTest, NamesAndEntryTexts)
{
    // ASSERT ends the case when the result is empty, because the lines after it dereference the
    // result.
    const auto constant = constantAt(GetParam().number);
    ASSERT_TRUE(constant.has_value());
    EXPECT_EQ(constant->name, GetParam().tooltip);
    EXPECT_EQ(constant->entryText, GetParam().entry);
}

// The expected texts follow the float, not the table's digits: 1.67262158 × 10^-27 is expected as
// 1.672622E-27, and 2.817940285 × 10^-15 as 2.81794E-15.
INSTANTIATE_TEST_SUITE_P(
    AllConstants, ConstantsTableTest,
    testing::Values(
        ConstantCase{"mass_of_the_proton", 0, "Mass of the Proton", "1.672622E-27"},
        ConstantCase{"mass_of_the_neutron", 1, "Mass of the Neutron", "1.674927E-27"},
        ConstantCase{"mass_of_the_electron", 2, "Mass of the Electron", "9.109382E-31"},
        ConstantCase{"mass_of_the_muon", 3, "Mass of the Muon", "1.883531E-28"},
        ConstantCase{"bohr_radius", 4, "Bohr radius", "5.291772E-11"},
        ConstantCase{"planck_s_constant", 5, "Planck's constant", "6.626069E-34"},
        ConstantCase{"nuclear_magneton", 6, "Nuclear magneton", "5.050783E-27"},
        ConstantCase{"bohr_magneton", 7, "Bohr magneton", "9.274009E-24"},
        ConstantCase{"dirac_s_constant", 8, "Dirac's constant", "1.054572E-34"},
        ConstantCase{"fine_structure_constant", 9, "Fine-structure constant", "0.007297352"},
        ConstantCase{"classical_electron_radius", 10, "Classical electron radius", "2.81794E-15"},
        ConstantCase{"compton_wavelength", 11, "Compton wavelength", "2.42631E-12"},
        ConstantCase{"gyromagnetic_ratio_of_p", 12, "Gyromagnetic ratio of p+", "2.675222E+08"},
        ConstantCase{"compton_wl_for_proton", 13, "Compton wl for proton", "1.32141E-15"},
        ConstantCase{"compton_wl_for_neutron", 14, "Compton wl for neutron", "1.319591E-15"},
        ConstantCase{"rydberg_s_constant", 15, "Rydberg's constant", "1.097373E+07"},
        ConstantCase{"atomic_mass_unit", 16, "Atomic mass unit", "1.660539E-27"},
        ConstantCase{"proton_magnetic_moment", 17, "Proton magnetic moment", "1.410607E-26"},
        ConstantCase{"electron_magn_moment", 18, "Electron magn. moment", "-9.284763E-24"},
        ConstantCase{"neutron_magn_moment", 19, "Neutron magn. moment", "-9.662364E-27"},
        ConstantCase{"muon_magnetic_moment", 20, "Muon magnetic moment", "-4.490448E-26"},
        ConstantCase{"faraday_s_constant", 21, "Faraday's constant", "96485.34"},
        ConstantCase{"charge_of_a_proton", 22, "Charge of a proton", "1.602176E-19"},
        ConstantCase{"avogadro_number", 23, "Avogadro number", "6.022142E+23"},
        ConstantCase{"boltzmann_s_constant", 24, "Boltzmann's constant", "1.38065E-23"},
        ConstantCase{"molar_volume_of_an_ideal_gas", 25, "Molar volume of an ideal gas",
                     "0.022414"},
        ConstantCase{"ideal_gas_constant", 26, "Ideal gas constant", "8.314472"},
        ConstantCase{"speed_of_light_in_vacuum", 27, "Speed of light in vacuum", "2.997924E+08"},
        ConstantCase{"1st_radiation_constant", 28, "1st radiation constant", "3.741771E-16"},
        ConstantCase{"2nd_radiation_constant", 29, "2nd radiation constant", "0.01438775"},
        ConstantCase{"stefan_s_constant", 30, "Stefan's constant", "5.6704E-08"},
        ConstantCase{"permitivity_of_free_space", 31, "Permitivity of free space", "8.854188E-12"},
        ConstantCase{"permeability_of_free_space", 32, "Permeability of free space",
                     "1.256637E-06"},
        ConstantCase{"quantum_of_flux", 33, "Quantum of flux", "2.067834E-15"},
        ConstantCase{"normal_gravity", 34, "Normal gravity", "9.80665"},
        ConstantCase{"conductance_quantum", 35, "Conductance quantum", "7.748092E-05"},
        ConstantCase{"impedence_of_vacuum", 36, "Impedence of Vacuum", "376.7303"},
        ConstantCase{"freezing_point_kelvin", 37, "Freezing point (Kelvin)", "273.15"},
        ConstantCase{"gravitational_constant", 38, "Gravitational constant", "6.673E-11"},
        ConstantCase{"normal_pressure", 39, "Normal Pressure", "1.01325"},
        ConstantCase{"euler_mascheroni_constant", 40, "Euler-Mascheroni Constant", "0.5772157"},
        ConstantCase{"golden_ratio", 41, "Golden ratio", "1.618034"}),
    [](const testing::TestParamInfo<ConstantCase>& info) { return info.param.name; });

TEST(ConstantsRangeTest, OnlyFortyTwoButtons)
{
    EXPECT_FALSE(constantAt(-1).has_value());
    EXPECT_FALSE(constantAt(42).has_value());
    // The value is a float, so EXPECT_FLOAT_EQ compares within four ULPs; 299792448 comes from a
    // row that has no exponent.
    EXPECT_FLOAT_EQ(constantAt(27)->value, 299792448.0f);
    // The symbol is checked here because the parameterised cases check only the name and the entry
    // text.
    EXPECT_EQ(constantAt(25)->symbol, "V_m");
}

TEST(EnterConstantTest, PutsTheEntryTextIntoTheDisplay)
{
    // Counts the clicks that the session's feedback plays, so the test can observe enterConstant's
    // side effect.
    core::CountingFeedback feedback;
    core::Session session(feedback);
    ASSERT_TRUE(enterConstant(session, 27));
    EXPECT_EQ(session.display.entry(), "2.997924E+08");
    ASSERT_TRUE(enterConstant(session, 41));
    EXPECT_EQ(session.display.entry(), "1.618034");
    ASSERT_TRUE(enterConstant(session, 18));
    EXPECT_EQ(session.display.entry(), "-9.284763E-24");
    // Three successful entries give three clicks.
    EXPECT_EQ(feedback.clicks(), 3);
    // The entry is not marked complete: the engine flags stay as they were.
    EXPECT_FALSE(session.engine.clearOnDigit);
    // A number out of range returns false and leaves the click count at 3.
    EXPECT_FALSE(enterConstant(session, 42));
    EXPECT_EQ(feedback.clicks(), 3);
}

TEST(ConstantsViewTest, PagesAndSinglePageMode)
{
    ConstantsView view;
    // A new view starts in two-page mode on page 1, so number 1 is shown and number 21 is not.
    EXPECT_EQ(view.mode(), ConstantsMode::TwoPages);
    EXPECT_TRUE(view.isVisible(1));
    EXPECT_FALSE(view.isVisible(21));
    // The view is already on page 1, so nothing changes.
    view.showFirstPage();
    EXPECT_EQ(view.page(), 1);
    view.showSecondPage();
    // The second call has no effect, because showSecondPage moves only from page 1.
    view.showSecondPage();
    EXPECT_EQ(view.page(), 2);
    EXPECT_FALSE(view.isVisible(1));
    EXPECT_TRUE(view.isVisible(41));
    // Single-page mode keeps page 2 stored, but every number in range is shown.
    view.toggleMode();
    EXPECT_EQ(view.mode(), ConstantsMode::SinglePage);
    EXPECT_TRUE(view.isVisible(1));
    EXPECT_TRUE(view.isVisible(21));
    // Page changes do nothing in single-page mode.
    view.showFirstPage();
    EXPECT_TRUE(view.isVisible(21));
    // Back in two-page mode, the page is reset to 1 even though page 2 was stored.
    view.toggleMode();
    EXPECT_EQ(view.page(), 1);
    // The range check holds in either mode.
    EXPECT_FALSE(view.isVisible(42));
}

} // namespace
} // namespace nuvra::tools::constants
