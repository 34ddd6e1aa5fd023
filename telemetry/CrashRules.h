#ifndef CRASHRULES_H
#define CRASHRULES_H

// The de-duplication rules of crash records; CrashCourier applies them at its start.
class CrashRules
{
public:
    // Kind "1": true (skip) when a record of this kind was already let through today;
    // otherwise today's date is noted first.
    static bool isSameDayCrash();
    // Kind "2": true (skip) only when the module now current and the one of the previous
    // record are both "service_market_pb" or both "HomeFrame"; the current one is noted.
    static bool isSameCrashModule();
};

#endif // CRASHRULES_H
