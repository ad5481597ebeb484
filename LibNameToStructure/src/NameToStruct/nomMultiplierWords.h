#pragma once
// The multiplier words of small counts as names write them, shared by the steps that write a
// count back into a name ("dichloride") and those that read one off a word ("trihydrate").

namespace nomcount {

// "di" to "deca" for 2 to 10, "" for a count below 2 (nothing is written), null above 10.
inline const char* MultiplierWord(int count)
{
    static const char* const kWords[] = {"",     "",      "di",   "tri",  "tetra", "penta",
                                         "hexa", "hepta", "octa", "nona", "deca"};
    if (count < 2)
        return "";
    return count <= 10 ? kWords[count] : nullptr;
}

}  // namespace nomcount
