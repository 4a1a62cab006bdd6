/*
 * Scalar math for the calculator keys, with each failure reported as a MathError inside MathResult
 * rather than as NaN or infinity. Every angle conversion passes through radians: ToRadians and
 * FromRadians dispatch on the angular system to the pairwise converters, and the trigonometric
 * functions call them. In systems other than radians, results are rounded with Round10 so that
 * values such as sin(30°) come out exact. IsRightAngle guards Tangent, and the inverse functions
 * build their radians from atan before converting back.
 */
#include "sci/md_graph.h"

#include "core/display_value.h"

#include <cmath>

namespace nuvra::sci {
namespace {

// Nearest integer, a tie going to the even integer (the default rounding mode).
double nearestEven(double value)
{
    // nearbyint follows the current rounding mode: under the default, 2.5 gives 2 and 90.4 gives
    // 90.
    return std::nearbyint(value);
}

} // namespace

MathResult finiteOr(double value, MathError error)
{
    if (!std::isfinite(value))
        return core::unexpected(error);
    return value;
}

MathResult finite(double value)
{
    if (std::isnan(value))
        return core::unexpected(MathError::Domain);
    if (std::isinf(value))
        return core::unexpected(MathError::Overflow);
    return value;
}

MathResult reciprocal(const MathResult& value)
{
    // An incoming error is returned as it is, before the zero test.
    if (!value)
        return value;
    if (*value == 0.0)
        return core::unexpected(MathError::DivideByZero);
    return finite(1.0 / *value);
}

double PiValue()
{
    // atan(1) is pi/4, so this is pi to double precision.
    return 4.0 * std::atan(1.0);
}

double DegToRad(double degrees)
{
    return PiValue() * degrees / 180.0;
}

double RadToDeg(double radians)
{
    return radians * 180.0 / PiValue();
}

double TurnToRad(double turns)
{
    return turns * 2.0 * PiValue();
}

double RadToTurn(double radians)
{
    return radians / (PiValue() * 2.0);
}

double DegToGrad(double degrees)
{
    // A right angle is 100 gradians: 90 * 10 / 9.
    return degrees * 10.0 / 9.0;
}

double GradToDeg(double gradians)
{
    return gradians * 9.0 / 10.0;
}

double RadToGrad(double radians)
{
    return DegToGrad(RadToDeg(radians));
}

double GradToRad(double gradians)
{
    return DegToRad(GradToDeg(gradians));
}

double ToRadians(double angle, AngularSystem system)
{
    switch (system) {
    case AngularSystem::Degrees:
        return DegToRad(angle);
    case AngularSystem::Gradians:
        return GradToRad(angle);
    case AngularSystem::Turns:
        return TurnToRad(angle);
    case AngularSystem::Radians:
        break;
    }
    // Radians, and any value outside the enumeration, return the angle unchanged.
    return angle;
}

double FromRadians(double radians, AngularSystem system)
{
    switch (system) {
    case AngularSystem::Degrees:
        return RadToDeg(radians);
    case AngularSystem::Gradians:
        return RadToGrad(radians);
    case AngularSystem::Turns:
        return RadToTurn(radians);
    case AngularSystem::Radians:
        break;
    }
    return radians;
}

double Round10(double value)
{
    // From 1E+15 on a double has no decimals left to round (and the scaled value could
    // overflow); the value is returned as it is.
    if (!std::isfinite(value) || std::fabs(value) >= 1e15)
        return value;
    // sin(30°) yields 0.49999999999999994, which scales to 4999999999.9999994, rounds to
    // 5000000000 and divides back to exactly 0.5.
    return nearestEven(value * 1e10) / 1e10;
}

MathResult Sine(double angle, AngularSystem system)
{
    const double value = std::sin(ToRadians(angle, system));
    // In radians no rounding is applied, so sin(PiValue()) stays a tiny nonzero value.
    return finiteOr(system == AngularSystem::Radians ? value : Round10(value), MathError::Domain);
}

MathResult Cosine(double angle, AngularSystem system)
{
    const double value = std::cos(ToRadians(angle, system));
    return finiteOr(system == AngularSystem::Radians ? value : Round10(value), MathError::Domain);
}

bool IsRightAngle(double angle, AngularSystem system)
{
    // Zero and non-finite angles are never right angles.
    if (angle == 0.0 || !std::isfinite(angle))
        return false;
    switch (system) {
    case AngularSystem::Degrees: {
        const double n = nearestEven(angle);
        // The angle 270 gives fmod 90 against 180 and 0 against 90, so it counts; 180 and 360 do
        // not, and -90 does, since fmod keeps the sign.
        return std::fmod(n, 180.0) != 0.0 && std::fmod(n, 90.0) == 0.0;
    }
    case AngularSystem::Gradians: {
        const double n = nearestEven(angle);
        return std::fmod(n, 200.0) != 0.0 && std::fmod(n, 100.0) == 0.0;
    }
    case AngularSystem::Radians: {
        const MathResult half = RealRemainder(angle, PiValue());
        const MathResult quarter = RealRemainder(angle, PiValue() / 2.0);
        // Only angles whose remainder against the computed pi/2 is exactly zero count, and the
        // remainder against pi must be nonzero.
        return half && quarter && *half != 0.0 && *quarter == 0.0;
    }
    case AngularSystem::Turns: {
        const MathResult half = RealRemainder(angle, 0.5);
        // The angle 0.75 turn leaves 0.25 against 0.5 and 0 against 0.25, so it counts.
        const MathResult quarter = RealRemainder(angle, 0.25);
        return half && quarter && *half != 0.0 && *quarter == 0.0;
    }
    }
    return false;
}

MathResult Tangent(double angle, AngularSystem system, core::DisplayValue& display)
{
    if (IsRightAngle(angle, system)) {
        display.ShowError("i");
        // At a right angle the display is told to show its error text and 0 is returned as a
        // value, not as an error.
        return 0.0;
    }
    return finiteOr(Round10(std::tan(ToRadians(angle, system))), MathError::Domain);
}

MathResult Cotangent(double angle, AngularSystem system)
{
    const double radians = ToRadians(angle, system);
    const double sine = std::sin(radians);
    // Only an exactly zero sine counts as a division by zero.
    if (sine == 0.0)
        return core::unexpected(MathError::DivideByZero);
    return finiteOr(Round10(std::cos(radians) / sine), MathError::Domain);
}

MathResult ArcSine(double value, AngularSystem system)
{
    double radians = 0.0;
    // The values ±1 are set exactly, because the atan formula below would divide by zero there.
    if (value == 1.0)
        radians = PiValue() / 2.0;
    else if (value == -1.0)
        radians = -PiValue() / 2.0;
    else if (std::fabs(value) > 1.0 || !std::isfinite(value))
        return core::unexpected(MathError::Domain);
    else
        radians = std::atan(value / std::sqrt(1.0 - value * value));
    return finiteOr(FromRadians(radians, system), MathError::Domain);
}

MathResult ArcCosine(double value, AngularSystem system)
{
    double radians = 0.0;
    if (value == 1.0)
        radians = 0.0;
    else if (value == -1.0)
        radians = PiValue();
    else if (std::fabs(value) > 1.0 || !std::isfinite(value))
        return core::unexpected(MathError::Domain);
    else
        radians = std::atan(-value / std::sqrt(1.0 - value * value)) + PiValue() / 2.0;
    return finiteOr(FromRadians(radians, system), MathError::Domain);
}

MathResult ArcTangent(double value, AngularSystem system)
{
    return finiteOr(FromRadians(std::atan(value), system), MathError::Domain);
}

MathResult Log10(double value)
{
    // The negated comparison also sends NaN to Domain.
    if (!(value > 0.0))
        return core::unexpected(MathError::Domain);
    return finiteOr(std::log(value) / std::log(10.0), MathError::Domain);
}

MathResult RealRemainder(double a, double b)
{
    if (b == 0.0)
        return core::unexpected(MathError::DivideByZero);
    // For a = -7 and b = 2, trunc(-3.5) is -3, so the result is -7 + 6 = -1; an infinite a gives
    // NaN and so Overflow.
    return finiteOr(a - b * std::trunc(a / b), MathError::Overflow);
}

MathResult Factorial(double value)
{
    if (!std::isfinite(value))
        return core::unexpected(MathError::Domain);
    if (value == std::floor(value)) {
        if (value < 0.0)
            return core::unexpected(MathError::Domain);
        // 170! ≈ 7.26e306 is the largest factorial a double holds.
        if (value > 170.0)
            return core::unexpected(MathError::Overflow);
        double product = 1.0;
        // The loop starts at 2, so 0 and 1 give 1; the cast cannot overflow because the value is
        // at most 170.
        for (int i = 2; i <= static_cast<int>(value); ++i)
            product *= i;
        return product;
    }
    // The gamma function to full double precision; it overflows a little above 171.
    return finiteOr(std::tgamma(value + 1.0), MathError::Overflow);
}

} // namespace nuvra::sci
