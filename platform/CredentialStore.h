#ifndef CREDENTIALSTORE_H
#define CREDENTIALSTORE_H

#include <QString>

#include <functional>

// The system credential store (Secret Service through QtKeychain). There is no plain-text
// fallback: when the store cannot be reached, reads give nothing and writes fail.
class CredentialStore
{
public:
    static const QString &serviceName();

    // How long a call waits for the store before it fails (a locked keyring may never answer).
    static constexpr int DefaultTimeout = 10000;
    static void setTimeout(int milliseconds);
    static int timeout();

    // What the desktop offers: asked once (a locked keyring would make every call wait out the
    // time-out and ask for its unlock again), then kept until forgetState().
    enum class State { Unknown, Open, Locked, Absent };
    static State state();
    // The start-up is over: the next call asks the desktop again.
    static void forgetState();
    // Tests: how the desktop is asked (empty: the Secret Service on the session bus).
    static void setProbe(const std::function<State()> &probe);

    static bool write(const QString &key, const QString &secret, QString *error = nullptr);
    // Returns false when there is no entry or the store failed; *found tells them apart.
    static bool
    read(const QString &key, QString *secret, bool *found = nullptr, QString *error = nullptr);
    static bool remove(const QString &key, QString *error = nullptr);
};

#endif // CREDENTIALSTORE_H
