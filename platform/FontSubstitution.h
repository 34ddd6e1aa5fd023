#ifndef FONTSUBSTITUTION_H
#define FONTSUBSTITUTION_H

// Maps the Chinese UI font families the windows name to the CJK font this system has.
class FontSubstitution
{
public:
    static void install();
};

#endif // FONTSUBSTITUTION_H
