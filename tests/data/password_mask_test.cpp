/*
 * Runs maskPasswords over pairs of input and expected text, one test per pair, and compares the
 * whole result, so the text around a hidden value has to come through unchanged.
 */
#include "data/PasswordMask.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>

KVO_TESTS_WITHOUT_QT;

namespace kvo {
namespace {

struct MaskCase {
    const char* text;
    const char* masked;
};

class PasswordMask : public testing::TestWithParam<MaskCase> {};

TEST_P(PasswordMask, HidesEveryPasswordValueWhole)
{
    EXPECT_EQ(maskPasswords(GetParam().text), GetParam().masked);
}

// Unquoted, a value ends at ";" or a carriage return, and a blank after "=" is masked with it. In
// 'a''b;c' the doubled quote does not close the value, so the mask runs up to ";x=1".
INSTANTIATE_TEST_SUITE_P(
    Texts, PasswordMask,
    testing::Values(
        MaskCase{"Server=S;Uid=U;Pwd=clave;Database=D", "Server=S;Uid=U;Pwd=****;Database=D"},
        MaskCase{"PASSWORD = clave", "PASSWORD =****"},
        MaskCase{"Jet OLEDB:Database Password=x;y", "Jet OLEDB:Database Password=****;y"},
        MaskCase{"Error\rPwd=a\rmás", "Error\rPwd=****\rmás"},
        // a value quoted because it holds ";" or a quote is hidden up to its closing quote
        MaskCase{"Uid=U;Pwd=\"Secreta;99\";Database=D", "Uid=U;Pwd=****;Database=D"},
        MaskCase{"Pwd='a''b;c';x=1", "Pwd=****;x=1"},
        MaskCase{"Pwd=\"abierta;sin cierre", "Pwd=****"},
        MaskCase{"sin claves", "sin claves"}));

} // namespace
} // namespace kvo
