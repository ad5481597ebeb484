#pragma once
// Enable callbacks of the commands that act on texts (and on any selected object): a selected
// caption, label or tag, a text being edited, or which kind of text it is. Each answers 1 or 2 of
// its own and passes on the answer of an inner callback it asks through the visitor's cache.

#include "CommandStash.h"

class EnableVisitor;

// The active selection holds at least one object.
EnableStatus EnableIfSelection(EnableVisitor* visitor);
// The active selection holds a caption, label or tag; a clicked text that is itself being edited
// does not count.
EnableStatus EnableIfTextObjectSelected(EnableVisitor* visitor);
// The visitor's document has a text being edited.
EnableStatus EnableIfTextBeingEdited(EnableVisitor* visitor);
// A text is selected, else one is being edited.
EnableStatus EnableIfTextSelected(EnableVisitor* visitor);
// As EnableIfTextSelected, and a caption is selected or the text being edited is a caption.
EnableStatus EnableIfTextIncludesCaption(EnableVisitor* visitor);
// As EnableIfTextSelected, and an atom label is lassoed or the text being edited is one.
EnableStatus EnableIfTextIncludesAtomLabel(EnableVisitor* visitor);
// A caption or an atom label is selected or being edited.
EnableStatus EnableIfTextOrAtomLabelSelected(EnableVisitor* visitor);
// Any object is selected, else a text as EnableIfTextSelected.
EnableStatus EnableIfTextOrObjectsSelected(EnableVisitor* visitor);
// The document's lassoed objects are some but not all of its objects.
EnableStatus EnableIfSelectionButIncomplete(EnableVisitor* visitor);
// The active selection touches two or more groups (a structure counts as one).
EnableStatus EnableIfMultipleGroupsSelected(EnableVisitor* visitor);
// Some object of the active selection belongs to a group.
EnableStatus EnableIfGroupSelected(EnableVisitor* visitor);
