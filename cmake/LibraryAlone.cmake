# Library sources compiled on their own, not in a unit with others (cmake/Tolvarine.cmake,
# tolvarine_units), for a name of their own that could clash with, or change a call of, another
# source of their unit: `scripts/unity_alone.py build/default` lists them anew and says why it
# picks them, and scripts/test.sh fails while one that must be here is missing. Paths from the
# top of the checkout.
# ZVTextObjectPlacing.cpp defines more members of the text-object template whose other members
# ZVTextObject.cpp defines, and both instantiate it explicitly: one unit cannot hold both.
set(TOLVARINE_LIBRARY_ALONE
  app/objects/Src/ZVTextObjectPlacing.cpp
)
