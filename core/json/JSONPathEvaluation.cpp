/*
 * Evaluates a path of '.', '[' and '(' delimiters against a JSON value, one character at a time,
 * as part of a parse state machine. PathSegment buffers a segment until a delimiter arrives. It
 * then passes the segment to ObjectSegment, ArraySegment or MethodSegment, chosen by the value
 * reached so far; these look up, put, delete or create the target and pick the next state.
 * Evaluation and MethodArgument handle bracket indexes and method argument lists by pushing a
 * nested level for each expression and collecting its result from child. Returning Step::Again
 * feeds the same character to the newly chosen state.
 */
#include "core/json/JSONArray.h"
#include "core/json/JSONObject.h"
#include "core/json/JSONParseMachine.h"
#include "core/json/JSONTableString2.h"

#include <limits>

// In tsIdentifier with a value to evaluate against: collect one segment, and at its
// delimiter apply it to the value reached so far.
TJSONParseMachine::Step TJSONParseMachine::PathSegment(char16_t c)
{
    if (!IsPathDelimiter(c)) {
        tok.pb.Put(c);
        return Step::Consume;
    }
    TJSONTokenerSrec& level = Level();
    // The old parent is kept as gparent so a method segment can be called on the object it was
    // read from; on the first segment, with no current value yet, the path starts at self.
    level.gparent = level.parent;
    level.parent = level.current ? level.current : self;
    if (level.parent->IsObject())
        return ObjectSegment(c, Scratch());
    if (level.parent->IsArray())
        return ArraySegment(c);
    if (level.parent->IsType(stMethod))
        return MethodSegment(c);
    return Step::Consume;
}

TJSONParseMachine::Step TJSONParseMachine::ObjectSegment(char16_t c, const QString& segment)
{
    TJSONTokenerSrec& level = Level();
    TJSONTableString2& table = *level.parent->AsObject();
    // An empty segment, as before a leading '[' or '(', gives no member rather than a lookup by
    // empty name.
    auto member = [&] {
        return segment.isEmpty() ? IJSONObject() : table.GetO(segment);
    };
    switch (c) {
    case u'(':
        if (!segment.isEmpty())
            level.current = table.GetO(segment);
        level.state = tsEvalMethod;
        return Step::Consume;
    case u'.':
        level.current = member();
        level.state = tsEvalProperty;
        return Step::Consume;
    case u'[':
        level.current = member();
        level.state = tsEvalArray;
        return Step::Consume;
    default:
        break;
    }
    // Any other character ends the segment; when AtPathEnd holds, the requested put, delete or
    // create is applied to this member.
    level.current = member();
    if (AtPathEnd()) {
        if (options & foPutValue) {
            table.PutO(segment, put);
        } else if (options & foDelete) {
            level.current = table.Remove(segment);
        } else if (!level.current && (options & foCreatePath)) {
            table.PutO(segment, TJSONObject::Create(dt));
        }
    }
    // Re-reading makes current the value just stored or created; after a delete, current instead
    // keeps the removed value.
    if (!(options & foDelete))
        level.current = member();
    level.state = tsFinish;
    return Step::Again;
}

TJSONParseMachine::Step TJSONParseMachine::ArraySegment(char16_t c)
{
    TJSONTokenerSrec& level = Level();
    if (level.obj) {
        const IJSONObject index = std::move(level.obj);
        // The index expression must be a whole number from 0 to 2147483647: [2] selects element 2,
        // while [-1], ["a"] or a larger number fails with teEvalInt.
        const qint64 value = index->IsType(stInt) ? index->AsInteger() : -1;
        if (value < 0 || value > std::numeric_limits<int>::max())
            return Fail(teEvalInt);
        return IndexedSegment(c, int(value));
    }
    TJSONArray& items = *level.parent->AsArray();
    // Without an index the segment names the last element; when putting, '.' and '[' instead
    // append a new object or array and descend into it, and a final segment appends the put value.
    const IJSONObject last = items.GetO(items.Length() - 1);
    const bool putting = bool(options & foPutValue);
    switch (c) {
    case u'(':
        level.current = putting ? IJSONObject() : last;
        level.state = tsEvalMethod;
        return Step::Consume;
    case u'.':
    case u'[':
        level.current = putting ? TJSONObject::Create(c == u'.' ? stObject : stArray) : last;
        if (putting)
            items.Add(level.current);
        level.state = c == u'.' ? tsEvalProperty : tsEvalArray;
        return Step::Consume;
    default:
        break;
    }
    if (putting && AtPathEnd()) {
        items.Add(put);
        level.current = put;
    } else if (tok.pb.Position() == 0) {
        level.current = last;
    }
    level.state = tsFinish;
    return Step::Again;
}

TJSONParseMachine::Step TJSONParseMachine::IndexedSegment(char16_t c, int index)
{
    TJSONTokenerSrec& level = Level();
    TJSONArray& items = *level.parent->AsArray();
    level.current = items.GetO(index);
    const bool creating = bool(options & foCreatePath);
    switch (c) {
    case u'(':
        level.state = tsEvalMethod;
        return Step::Consume;
    case u'.':
        // A missing element is created only under foCreatePath; otherwise stepping into it fails
        // with the error for the expected container.
        if (!level.current && !creating)
            return Fail(teEvalObject);
        if (!level.current) {
            level.current = TJSONObject::Create(stObject);
            items.PutO(index, level.current);
        }
        tok.pb.Reset();
        level.state = tsIdentifier;
        return Step::Consume;
    case u'[':
        if (!level.current && !creating)
            return Fail(teEvalArray);
        if (!level.current) {
            level.current = TJSONObject::Create(stArray);
            items.Add(level.current);
        }
        level.state = tsEvalArray;
        return Step::Consume;
    default:
        break;
    }
    // At the end of the path the put value replaces the element at index, or with foDelete the
    // element is removed and kept as current.
    if (AtPathEnd() && (options & foPutValue)) {
        items.PutO(index, put);
        level.current = put;
    } else if (AtPathEnd() && (options & foDelete)) {
        level.current = items.Delete(index);
    }
    level.state = tsFinish;
    return Step::Again;
}

TJSONParseMachine::Step TJSONParseMachine::MethodSegment(char16_t c)
{
    TJSONTokenerSrec& level = Level();
    const bool goesOn = c == u'(' || c == u'.' || c == u'[';
    // A method result cannot be assigned to, so a put that ends on a method fails before any call.
    if (!goesOn && (options & foPutValue) && AtPathEnd())
        return Fail(teEvalMethod);
    const TJSONMethod method = level.parent->AsMethod();
    IJSONObject result;
    // The method gets the object it was read from, the collected arguments and an out-slot for its
    // result; a null method leaves the result empty.
    if (method)
        method(level.gparent, level.obj, result);
    level.current = std::move(result);
    // Clearing obj stops these arguments from being read as the next segment's index or arguments.
    level.obj.reset();
    switch (c) {
    case u'(':
        level.state = tsEvalMethod;
        return Step::Consume;
    case u'.':
        tok.pb.Reset();
        level.state = tsIdentifier;
        return Step::Consume;
    case u'[':
        level.state = tsEvalArray;
        return Step::Consume;
    default:
        level.state = tsFinish;
        return Step::Again;
    }
}

TJSONParseMachine::Step TJSONParseMachine::Evaluation(char16_t c)
{
    TJSONTokenerSrec& level = Level();
    switch (level.state) {
    case tsEvalProperty:
    case tsEvalArray: {
        const bool property = level.state == tsEvalProperty;
        const TJSONType wanted = property ? stObject : stArray;
        // Under foCreatePath a missing container is created with the kind the delimiter asks for
        // and stored in the parent object under the pending segment name.
        if (!level.current && (options & foCreatePath) && level.parent && level.parent->IsObject()) {
            level.current = TJSONObject::Create(wanted);
            level.parent->AsObject()->PutO(Scratch(), level.current);
        }
        if (!level.current || !level.current->IsType(wanted))
            return Fail(property ? teEvalObject : teEvalArray);
        tok.pb.Reset();
        level.state = property ? tsIdentifier : tsParamValue;
        return Step::Again;
    }
    case tsEvalMethod:
        if (!level.current || !level.current->IsType(stMethod) || !level.current->AsMethod())
            return Fail(teEvalMethod);
        tok.pb.Reset();
        level.obj = TJSONObject::Create(stArray);
        level.state = tsMethodValue;
        return Step::Again;
    case tsParamValue:
    case tsMethodValue: {
        const bool index = level.state == tsParamValue;
        // An immediate closing character means no expression, as in "f()" or "a[]"; otherwise a
        // nested level parses one expression and returns here in the matching put state.
        if (c == (index ? u']' : u')')) {
            level.state = tsIdentifier;
            return Step::Consume;
        }
        ++expressionDepth;
        return Push(index ? tsParamPut : tsMethodPut);
    }
    case tsParamPut:
        // The depth counter drops before the ']' check, so it stays balanced even when the index
        // is not closed properly.
        --expressionDepth;
        // The parsed expression becomes this level's obj, which ArraySegment then reads as the
        // index.
        level.obj = std::move(child);
        tok.pb.Reset();
        level.saved_state = tsIdentifier;
        level.state = tsEatws;
        if (c != u']')
            return Fail(teEvalArray);
        return Step::Consume;
    default:
        return MethodArgument(c);
    }
}

TJSONParseMachine::Step TJSONParseMachine::MethodArgument(char16_t c)
{
    TJSONTokenerSrec& level = Level();
    TJSONArray& arguments = *level.obj->AsArray();
    arguments.Append(std::move(child));
    --expressionDepth;
    if (c == u')') {
        // A single argument is passed as itself rather than in an array: "f(1)" gives the method
        // 1, while "f(1,2)" gives [1,2].
        if (arguments.Length() == 1)
            level.obj = arguments.At(0);
        tok.pb.Reset();
        level.saved_state = tsIdentifier;
    } else if (c == u',') {
        tok.pb.Reset();
        // After a comma, whitespace is skipped and tsMethodValue starts the next argument.
        level.saved_state = tsMethodValue;
    } else {
        return Fail(teEvalMethod);
    }
    level.state = tsEatws;
    return Step::Consume;
}
