#ifndef LPLOGINFIXTURE_H
#define LPLOGINFIXTURE_H

// The fake marketplace's LP merchant, logged in through the program's own login processor, so
// that the merchant type "LP" comes from the login answer and not from the test.
namespace LpLoginFixture {

// Logs in once per test program (later calls only check that the LP account still holds);
// true when the account of type "LP" is the logged-in one.
bool logInAsLpMerchant();

} // namespace LpLoginFixture

#endif // LPLOGINFIXTURE_H
