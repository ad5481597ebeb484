// Object specifiers and their resolution through the installed accessors.
#include "compatAppleEvents.h"
#include "compatAppleEventsPrivate.h"

#include <cstring>
#include <map>
#include <utility>

namespace {

// One installed handler and the refcon it was installed with; CallAccessor hands the refcon back
// untouched on each call.
struct AccessorRow {
    OSLAccessorProcPtr accessor;
    SRefCon refcon;
};

// Accessors are keyed by desired class first and container type second, an order FindAccessor
// relies on. A null compare or count means none is installed, and evaluation that needs it ends in
// errAEEventNotHandled.
struct ObjectTables {
    std::map<std::pair<DescType, DescType>, AccessorRow> accessors;
    OSLCompareProcPtr compare = nullptr;
    OSLCountProcPtr count = nullptr;
};

// The static local is built on first use, so an install made from another static initialiser still
// finds a ready table.
ObjectTables& Tables()
{
    static ObjectTables tables;
    return tables;
}

// Reads a four-byte code from a record field. The wildcard accepts any type tag, so both typeType
// and typeEnumerated fields pass, and the size check keeps the copy within bounds. On failure code
// is left as it was.
OSErr ReadCode(const AEDesc& record, AEKeyword keyword, OSType& code)
{
    AEDesc value;
    if (AEGetKeyDesc(&record, keyword, typeWildCard, &value) != noErr)
        return errAENotAnObjSpec;
    if (value.IsAggregate() || value.data.size() != 4)
        return errAENotAnObjSpec;
    std::memcpy(&code, value.data.data(), 4);
    return noErr;
}

// The returned pointer stays valid across later installs, because std::map doesn't move its nodes,
// but not across ResetObjectTables.
const AccessorRow* FindAccessor(DescType desiredClass, DescType containerClass)
{
    const auto& table = Tables().accessors;
    // Tried from most to least specific, with the desired class outranking the container: an
    // accessor for (class, any container) wins over one for (any class, this container).
    for (auto key : {std::pair{desiredClass, containerClass}, std::pair{desiredClass, typeWildCard},
                     std::pair{typeWildCard, containerClass}, std::pair{typeWildCard, typeWildCard}}) {
        const auto row = table.find(key);
        if (row != table.end())
            return &row->second;
    }
    return nullptr;
}

// The container's descriptor type picks the accessor, so the type an accessor gives its token
// decides who handles the next level down.
OSErr CallAccessor(DescType desiredClass, const AEDesc& container, DescType form, const AEDesc& key, AEDesc* token)
{
    const AccessorRow* row = FindAccessor(desiredClass, container.descriptorType);
    if (!row)
        return errAEAccessorNotFound;
    // The accessor writes to a local, so whatever it leaves behind on failure never reaches the
    // caller, who gets an empty descriptor instead.
    AEDesc out;
    const OSErr err = row->accessor(desiredClass, &container, container.descriptorType, form, &key, &out, row->refcon);
    *token = err == noErr ? std::move(out) : AEDesc{};
    return err;
}

// Fetches one element by its 1-based position. ApplyKey uses it to turn all, test and range keys
// into plain single-element accessor calls.
OSErr CallIndex(DescType desiredClass, const AEDesc& container, long index, AEDesc* token)
{
    AEDesc key;
    CreateOffsetDescriptor(index, &key);
    return CallAccessor(desiredClass, container, formAbsolutePosition, key, token);
}

OSErr Count(DescType desiredClass, const AEDesc& container, long& count)
{
    if (!Tables().count)
        return errAEEventNotHandled;
    // Zeroed first, so a callback that succeeds without writing a count reports an empty
    // container.
    count = 0;
    const OSErr err = Tables().count(desiredClass, container.descriptorType, &container, &count);
    if (err == noErr && count < 0)
        return errAENoSuchObject;
    return err;
}

// Declared early because the recursion is circular: Resolve calls ApplyKey, which evaluates tests,
// whose operands may be specifiers that need Resolve again.
OSErr Resolve(const AEDesc& specifier, int depth, const AEDesc* examined, AEDesc* token);

// The index an absolute-position key names in a container of count elements; 0 for none.
OSErr PositionOf(const AEDesc& key, DescType desiredClass, const AEDesc& container, long& index, bool& all)
{
    all = false;
    if (key.descriptorType == typeAbsoluteOrdinal) {
        OSType ordinal = 0;
        if (key.data.size() != 4)
            return errAECorruptData;
        std::memcpy(&ordinal, key.data.data(), 4);
        long count = 0;
        if (OSErr err = Count(desiredClass, container, count))
            return err;
        // With all set, index carries the element count instead of a position. An empty container
        // is no error here: the caller loops zero times and returns an empty list.
        if (ordinal == kAEAll) {
            all = true;
            index = count;
            return noErr;
        }
        // An arbitrary element is always the first one, which keeps the outcome repeatable.
        if (ordinal == kAEFirst || ordinal == kAEAny)
            index = count > 0 ? 1 : 0;
        else if (ordinal == kAELast)
            index = count;
        else if (ordinal == kAEMiddle)
            index = (count + 1) / 2;
        else
            return errAEBadKeyForm;
        if (index == 0)
            return errAENoSuchObject;
        return noErr;
    }
    // Any key that isn't an ordinal must coerce to a 32-bit integer. Zero and positive values are
    // passed on without asking for a count, so plain indexing works with no count callback
    // installed.
    std::int32_t value = 0;
    AEDesc asLong;
    if (OSErr err = AECoerceDesc(&key, typeSInt32, &asLong))
        return err;
    std::memcpy(&value, asLong.data.data(), 4);
    index = value;
    if (value < 0) {
        // Counting from the end: -1 is the last element.
        long count = 0;
        if (Count(desiredClass, container, count) != noErr)
            return errAENoSuchObject;
        // With 5 elements, -1 gives 5 and -5 gives 1, while -6 gives 0 and is refused.
        index = count + 1 + value;
        if (index < 1)
            return errAENoSuchObject;
    }
    return noErr;
}

OSErr Evaluate(const AEDesc& clause, const AEDesc& candidate, int depth, bool& result);

// Turns one side of a comparison into a value. Specifiers and the object-being-examined marker are
// resolved against the candidate; anything else is a literal and is copied as it stands.
OSErr Operand(const AEDesc& operand, const AEDesc& candidate, int depth, AEDesc& value)
{
    if (operand.descriptorType == typeObjectSpecifier || operand.descriptorType == typeObjectBeingExamined)
        return Resolve(operand, depth + 1, &candidate, &value);
    return AEDuplicateDesc(&operand, &value);
}

// Tests one candidate against a clause, recursing through logical clauses down to comparisons. The
// depth counter is shared with Resolve, so a test nested in a specifier nested in a test still
// hits the same limit.
OSErr Evaluate(const AEDesc& clause, const AEDesc& candidate, int depth, bool& result)
{
    if (depth > kAEMaxDepth)
        return errAECorruptData;
    if (clause.descriptorType == typeLogicalDescriptor && clause.IsRecord()) {
        OSType logic = 0;
        if (ReadCode(clause, keyAELogicalOperator, logic))
            return errAENoSuchLogical;
        AEDesc terms;
        if (AEGetKeyDesc(&clause, keyAELogicalTerms, typeAEList, &terms) != noErr || !terms.IsList())
            return errAENoSuchLogical;
        // NOT takes exactly one term, still wrapped in a list.
        if (logic == kAENOT) {
            if (terms.items.size() != 1)
                return errAENoSuchLogical;
            bool inner = false;
            if (OSErr err = Evaluate(terms.items.front().desc, candidate, depth + 1, inner))
                return err;
            result = !inner;
            return noErr;
        }
        if (logic != kAEAND && logic != kAEOR)
            return errAENoSuchLogical;
        // Starts from the neutral value, so an empty AND list is true and an empty OR list is
        // false.
        result = logic == kAEAND;
        for (const auto& term : terms.items) {
            bool value = false;
            if (OSErr err = Evaluate(term.desc, candidate, depth + 1, value))
                return err;
            // Stops at the first deciding term. Later terms are not evaluated, so an error they
            // would raise doesn't surface.
            if (logic == kAEAND && !value) {
                result = false;
                return noErr;
            }
            if (logic == kAEOR && value) {
                result = true;
                return noErr;
            }
        }
        return noErr;
    }
    if (clause.descriptorType == typeCompDescriptor && clause.IsRecord()) {
        OSType op = 0;
        if (ReadCode(clause, keyAECompOperator, op))
            return errAEBadTestKey;
        AEDesc first, second;
        if (AEGetKeyDesc(&clause, keyAEObject1, typeWildCard, &first) ||
            AEGetKeyDesc(&clause, keyAEObject2, typeWildCard, &second))
            return errAEBadTestKey;
        AEDesc object, compareTo;
        if (OSErr err = Operand(first, candidate, depth, object))
            return err;
        if (OSErr err = Operand(second, candidate, depth, compareTo))
            return err;
        if (!Tables().compare)
            return errAEEventNotHandled;
        // The callback receives tokens or literals, never unresolved specifiers, and its error
        // code is passed on unchanged.
        return Tables().compare(op, &object, &compareTo, &result);
    }
    return errAEBadTestKey;
}

// Applies one key to a container that is already resolved. Absolute positions, tests and ranges
// are worked out here with counts and indexes; other forms go to the accessor as they are. The
// token is written only once a whole list is complete, so a failing element discards the partial
// list.
OSErr ApplyKey(DescType desiredClass, const AEDesc& container, DescType form, const AEDesc& key, int depth,
               AEDesc* token)
{
    if (container.IsList()) {
        // Elements of every container of a list of tokens.
        AEDesc list;
        // Each container adds one entry, so results nest: all elements of two containers give a
        // list of two lists, not one flat list. Index 0 in AEPutDesc appends, which keeps the
        // container order.
        AECreateList(nullptr, 0, false, &list);
        for (const auto& item : container.items) {
            AEDesc one;
            if (OSErr err = ApplyKey(desiredClass, item.desc, form, key, depth + 1, &one))
                return err;
            AEPutDesc(&list, 0, &one);
        }
        *token = std::move(list);
        return noErr;
    }
    if (form == formAbsolutePosition) {
        long index = 0;
        bool all = false;
        if (OSErr err = PositionOf(key, desiredClass, container, index, all))
            return err;
        if (!all)
            return CallIndex(desiredClass, container, index, token);
        AEDesc list;
        AECreateList(nullptr, 0, false, &list);
        for (long i = 1; i <= index; ++i) {
            AEDesc one;
            if (OSErr err = CallIndex(desiredClass, container, i, &one))
                return err;
            AEPutDesc(&list, 0, &one);
        }
        *token = std::move(list);
        return noErr;
    }
    if (form == formTest) {
        long count = 0;
        if (OSErr err = Count(desiredClass, container, count))
            return err;
        AEDesc list;
        AECreateList(nullptr, 0, false, &list);
        // Every element is fetched as a token before it is tested, so a test costs one accessor
        // call per element. No match gives an empty list and noErr.
        for (long i = 1; i <= count; ++i) {
            AEDesc candidate;
            if (OSErr err = CallIndex(desiredClass, container, i, &candidate))
                return err;
            bool match = false;
            if (OSErr err = Evaluate(key, candidate, depth + 1, match))
                return err;
            if (match)
                AEPutDesc(&list, 0, &candidate);
        }
        *token = std::move(list);
        return noErr;
    }
    if (form == formRange) {
        // Both ends are elements of the current container by absolute position.
        if (key.descriptorType != typeRangeDescriptor || !key.IsRecord())
            return errAEBadKeyForm;
        long ends[2] = {0, 0};
        const AEKeyword keys[2] = {keyAERangeStart, keyAERangeStop};
        // Only the form and key data of each end are read. PositionOf then applies the outer
        // desired class and container, so ordinals and negative indexes work as ends: 2 to -1 in a
        // container of 5 becomes 2 to 5.
        for (int i = 0; i < 2; ++i) {
            AEDesc end;
            if (AEGetKeyDesc(&key, keys[i], typeWildCard, &end) != noErr || end.descriptorType != typeObjectSpecifier)
                return errAEImpossibleRange;
            OSType endForm = 0;
            AEDesc endKey;
            if (ReadCode(end, keyAEKeyForm, endForm) || endForm != formAbsolutePosition ||
                AEGetKeyDesc(&end, keyAEKeyData, typeWildCard, &endKey))
                return errAEImpossibleRange;
            bool all = false;
            if (OSErr err = PositionOf(endKey, desiredClass, container, ends[i], all))
                return err;
            // An end must name a single element.
            if (all)
                return errAEImpossibleRange;
        }
        // Reversed ends are accepted: 5 to 2 is fetched as 2 to 5. The swap must precede the size
        // check, whose unsigned cast needs a difference that isn't negative.
        if (ends[0] > ends[1])
            std::swap(ends[0], ends[1]);
        // The difference is one less than the number of elements, so >= allows exactly kAEMaxItems
        // of them.
        if (ends[0] < 1 || std::size_t(ends[1] - ends[0]) >= kAEMaxItems)
            return errAEImpossibleRange;
        AEDesc list;
        AECreateList(nullptr, 0, false, &list);
        for (long i = ends[0]; i <= ends[1]; ++i) {
            AEDesc one;
            if (OSErr err = CallIndex(desiredClass, container, i, &one))
                return err;
            AEPutDesc(&list, 0, &one);
        }
        *token = std::move(list);
        return noErr;
    }
    return CallAccessor(desiredClass, container, form, key, token);
}

// Works from the outermost container inwards: it recurses through the container field until it
// meets null or the examined object, then applies the keys on the way back. For word 2 of
// paragraph 3 of the null container, paragraph 3 is fetched first and its token becomes the
// container for word 2.
OSErr Resolve(const AEDesc& specifier, int depth, const AEDesc* examined, AEDesc* token)
{
    if (depth > kAEMaxDepth)
        return errAECorruptData;
    // Null is the root container. It yields a null token, so top-level accessors are looked up
    // under typeNull.
    if (specifier.descriptorType == typeNull && !specifier.IsAggregate()) {
        AEInitializeDesc(token);
        return noErr;
    }
    // Valid only inside a test, where Operand supplies the candidate. From AEResolve examined is
    // null, so the marker is refused there.
    if (specifier.descriptorType == typeObjectBeingExamined) {
        if (!examined)
            return errAENoSuchObject;
        return AEDuplicateDesc(examined, token);
    }
    if (specifier.descriptorType != typeObjectSpecifier || !specifier.IsRecord())
        return errAENotAnObjSpec;
    OSType desiredClass = 0, form = 0;
    if (ReadCode(specifier, keyAEDesiredClass, desiredClass) || ReadCode(specifier, keyAEKeyForm, form))
        return errAENotAnObjSpec;
    AEDesc from, key;
    if (AEGetKeyDesc(&specifier, keyAEContainer, typeWildCard, &from) ||
        AEGetKeyDesc(&specifier, keyAEKeyData, typeWildCard, &key))
        return errAENotAnObjSpec;
    AEDesc container;
    // examined is passed down so that a specifier inside a test can have the candidate as its
    // container at any level.
    if (OSErr err = Resolve(from, depth + 1, examined, &container))
        return err;
    return ApplyKey(desiredClass, container, form, key, depth, token);
}

}  // namespace

OSErr CreateObjSpecifier(DescType desiredClass, AEDesc* container, DescType keyForm, AEDesc* keyData,
                         bool disposeInputs, AEDesc* result)
{
    if (!container || !keyData || !result)
        return paramErr;
    AEDesc specifier;
    AECreateList(nullptr, 0, true, &specifier);
    AEPutKeyPtr(&specifier, keyAEDesiredClass, typeType, &desiredClass, 4);
    AEPutKeyDesc(&specifier, keyAEContainer, container);
    AEPutKeyPtr(&specifier, keyAEKeyForm, typeEnumerated, &keyForm, 4);
    AEPutKeyDesc(&specifier, keyAEKeyData, keyData);
    // Built as a record and retagged last. Resolve demands both this tag and a record body, so the
    // fields must be in place as a record first.
    specifier.descriptorType = typeObjectSpecifier;
    // Inputs are released only after both have been put into the record. On paramErr they are left
    // alone, so the caller still owns them.
    if (disposeInputs) {
        AEDisposeDesc(container);
        AEDisposeDesc(keyData);
    }
    *result = std::move(specifier);
    return noErr;
}

// Stores the offset as typeSInt32, the type PositionOf coerces to, so negative offsets keep their
// count-from-the-end meaning.
OSErr CreateOffsetDescriptor(long offset, AEDesc* result)
{
    const std::int32_t value = std::int32_t(offset);
    return AECreateDesc(typeSInt32, &value, 4, result);
}

// Makes the comparison clause that Evaluate reads. Either operand may be a literal, a specifier or
// the object-being-examined marker.
OSErr CreateCompDescriptor(DescType comparisonOperator, AEDesc* operand1, AEDesc* operand2, bool disposeInputs,
                           AEDesc* result)
{
    if (!operand1 || !operand2 || !result)
        return paramErr;
    AEDesc clause;
    AECreateList(nullptr, 0, true, &clause);
    AEPutKeyPtr(&clause, keyAECompOperator, typeEnumerated, &comparisonOperator, 4);
    AEPutKeyDesc(&clause, keyAEObject1, operand1);
    AEPutKeyDesc(&clause, keyAEObject2, operand2);
    clause.descriptorType = typeCompDescriptor;
    if (disposeInputs) {
        AEDisposeDesc(operand1);
        AEDisposeDesc(operand2);
    }
    *result = std::move(clause);
    return noErr;
}

// The terms must already be a list, even the single term of a NOT, because Evaluate refuses a
// clause whose terms aren't one.
OSErr CreateLogicalDescriptor(AEDescList* terms, DescType logicalOperator, bool disposeInputs, AEDesc* result)
{
    if (!terms || !result || !terms->IsList())
        return paramErr;
    AEDesc clause;
    AECreateList(nullptr, 0, true, &clause);
    AEPutKeyPtr(&clause, keyAELogicalOperator, typeEnumerated, &logicalOperator, 4);
    AEPutKeyDesc(&clause, keyAELogicalTerms, terms);
    clause.descriptorType = typeLogicalDescriptor;
    if (disposeInputs)
        AEDisposeDesc(terms);
    *result = std::move(clause);
    return noErr;
}

// Accepts any descriptors as ends; ApplyKey later insists that both are object specifiers with
// absolute positions.
OSErr CreateRangeDescriptor(AEDesc* start, AEDesc* stop, bool disposeInputs, AEDesc* result)
{
    if (!start || !stop || !result)
        return paramErr;
    AEDesc range;
    AECreateList(nullptr, 0, true, &range);
    AEPutKeyDesc(&range, keyAERangeStart, start);
    AEPutKeyDesc(&range, keyAERangeStop, stop);
    range.descriptorType = typeRangeDescriptor;
    if (disposeInputs) {
        AEDisposeDesc(start);
        AEDisposeDesc(stop);
    }
    *result = std::move(range);
    return noErr;
}

// Has nothing to prepare, since the tables come into being on first use.
OSErr AEObjectInit() { return noErr; }

// Replaces both callbacks together, so passing null for one removes it rather than keeping the
// earlier one.
OSErr AESetObjectCallbacks(OSLCompareProcPtr compare, OSLCountProcPtr count)
{
    Tables().compare = compare;
    Tables().count = count;
    return noErr;
}

// Installing again for the same pair replaces the earlier accessor. typeWildCard in either place
// makes a fallback that FindAccessor tries after the exact match. The last flag is ignored.
OSErr AEInstallObjectAccessor(DescType desiredClass, DescType containerType, OSLAccessorProcPtr accessor,
                              SRefCon refcon, bool)
{
    if (!accessor)
        return paramErr;
    Tables().accessors[{desiredClass, containerType}] = {accessor, refcon};
    return noErr;
}

// Entry point for resolution, starting at depth 0 with no object under examination. The short
// argument is ignored. On failure the token is reset to an empty descriptor, except on paramErr,
// which leaves it untouched.
OSErr AEResolve(const AEDesc* objectSpecifier, short, AEDesc* token)
{
    if (!objectSpecifier || !token)
        return paramErr;
    AEDesc out;
    const OSErr err = Resolve(*objectSpecifier, 0, nullptr, &out);
    *token = err == noErr ? std::move(out) : AEDesc{};
    return err;
}

namespace compat {

// Assigning a fresh table drops all accessors and both callbacks at once.
void detail::ResetObjectTables() { Tables() = ObjectTables{}; }

void ResetAppleEventTablesForTesting()
{
    detail::ResetEventTables();
    detail::ResetObjectTables();
}

}  // namespace compat
