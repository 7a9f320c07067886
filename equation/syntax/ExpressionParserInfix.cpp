/*
 * Rewrites a group that holds an infix command into an ordinary command. "\root ... \of x" becomes
 * sqrt with an optional index group, and "\buildrel ... \over x" becomes "set" with two groups.
 * The fraction-like infixes become "commonfrac" over everything before and after them, wrapped in
 * left and right delimiters where asked for. Only the first infix command is rewritten; any infix
 * left in the group or in the new command's groups raises an error. ExtractRootShifts separately
 * collects root shift commands from a group tree into up and left sizes and removes them.
 */
#include "equation/syntax/ParserCommandArguments.h"
#include "equation/syntax/ParserLexemes.h"

namespace {

// The ordinals of the infix commands in the command registry.
enum TInfixOrdinal : qint32
{
    // The ordinals must match the command registry. The scanner reads delimiters only for the odd
    // ordinals up to 5, which are the three "withdelims" forms.
    ioAbove,
    ioAboveWithDelims,
    ioAtop,
    ioAtopWithDelims,
    ioOver,
    ioOverWithDelims,
    ioChoose,
    ioBrace,
    ioBrack,
    ioBuildRel,
    ioRoot,
    ioOf,
};

// This gives null for anything that is not an infix command, including null items.
TParserCommand* AsInfixCommand(const TParserLexemPtr& AItem)
{
    auto* command = dynamic_cast<TParserCommand*>(AItem.get());
    return command && command->Type() == mftInfixFunc ? command : nullptr;
}

int FindInfixFunction(const std::vector<TParserLexemPtr>& AItems, int AFrom, qint32 AOrdinal)
{
    // Returns -1 when no such infix command follows AFrom.
    for (int i = AFrom; i < int(AItems.size()); ++i) {
        if (const TParserCommand* command = AsInfixCommand(AItems[i]);
            command && command->OrdValue() == AOrdinal)
            return i;
    }
    return -1;
}

// Moves the items [AFrom, ATo) into a new group owned by AOwner.
std::unique_ptr<TParserGroup> TakeInfixItems(TParserGroup& AOwner, std::vector<TParserLexemPtr>& AItems,
                                             int AFrom, int ATo, int APosition)
{
    auto group = std::make_unique<TParserGroup>(&AOwner, APosition);
    // The range is clipped to the list. For example, with \of as the last item, the radicand group
    // is empty. Moved-from slots stay null in AItems until they are erased.
    for (int i = AFrom; i < ATo && i < int(AItems.size()); ++i)
        group->AddItem(std::move(AItems[i]));
    return group;
}

void AddInfixDelimiter(TParserGroup& AGroup, std::vector<TParserLexemPtr>& AItems, TDelimiterClass AClass,
                       const QString& ADelimiter, int APosition)
{
    // The delimiter command carries its class as the ordinal.
    const QString side = AClass == dcLeft ? QStringLiteral("left") : QStringLiteral("right");
    AItems.push_back(
        std::make_unique<TParserCommand>(&AGroup, APosition, side, mftDelimiter, qint32(AClass)));
    // A one-character delimiter becomes a symbol; a longer one is read as "\name" with the
    // backslash dropped and then looked up.
    if (ADelimiter.size() == 1) {
        AItems.push_back(std::make_unique<TParserSymbol>(&AGroup, APosition, ADelimiter[0].unicode()));
        return;
    }
    const QString name = ADelimiter.mid(1);
    qint32 ordinal = -1;
    const TMathFunctionType kind = FindMathFunction(name, ordinal);
    // Only entities may serve as delimiters: an unknown name raises meInvalidFunction, and any
    // other known kind raises meIllegalFunction.
    if (kind != mftEntity && kind != mftClassEntity)
        throw EMathParserException::CreateErrFmt(kind == mftUnknown ? meInvalidFunction : meIllegalFunction,
                                                 {name}, APosition);
    AItems.push_back(std::make_unique<TParserCommand>(&AGroup, APosition, name, kind, ordinal));
}

void RaiseIfStillInfix(const TParserGroup* AGroup)
{
    // A command without an option group passes null here.
    if (!AGroup)
        return;
    for (const TParserLexemPtr& item : AGroup->Items()) {
        if (AsInfixCommand(item))
            throw EMathParserException::CreateErr(meOnlyOneInfixInGroup, item->Position());
    }
}

} // namespace

void TParserGroup::ExtractInfixOperations()
{
    int index = 0;
    while (index < int(FItems.size()) && !AsInfixCommand(FItems[index]))
        ++index;
    if (index == int(FItems.size()))
        return;
    // The position is copied now because this lexeme is destroyed when its slot is erased or items
    // is replaced, so infix must not be read after the switch.
    const TParserCommand& infix = static_cast<const TParserCommand&>(*FItems[index]);
    const int position = infix.Position();
    std::unique_ptr<TParserCommand> result;
    TParserCommand* made = nullptr;
    // The items are moved out. Each error path gives them back before raising, so the group keeps
    // its contents.
    std::vector<TParserLexemPtr> items = std::move(FItems);
    FItems.clear();
    switch (infix.OrdValue()) {
    case ioRoot: {
        const int of = FindInfixFunction(items, index + 1, ioOf);
        if (of < 0) {
            FItems = std::move(items);
            throw EMathParserException::CreateErr(meOfCommandForRootNotFound, position);
        }
        result = std::make_unique<TParserCommand>(this, position, QStringLiteral("sqrt"), mftSqrt, 0);
        made = result.get();
        // An index group exists only when items lie between \root and \of.
        if (of > index + 1) {
            result->SetOptionGroup(TakeInfixItems(*this, items, index + 1, of, position));
            result->SetOptional(QStringLiteral(" "));
        }
        // The radicand is just the one item after \of. For example, "a \root 3 \of x y" becomes
        // "a", sqrt[3]{x}, "y".
        result->AddGroup(TakeInfixItems(*this, items, of + 1, of + 2, position));
        // Everything from \root through the radicand is removed, and the sqrt command takes
        // \root's place.
        items.erase(items.begin() + index, items.begin() + qMin(of + 2, int(items.size())));
        items.insert(items.begin() + index, std::move(result));
        break;
    }
    case ioBuildRel: {
        // The top of "set" is everything between \buildrel and \over, and its base is the single
        // item after \over.
        const int over = FindInfixFunction(items, index + 1, ioOver);
        if (over < 0) {
            FItems = std::move(items);
            throw EMathParserException::CreateErr(meOverForBuildRelNotFound, position);
        }
        result = std::make_unique<TParserCommand>(this, position, QStringLiteral("set"), mftSet, 0);
        made = result.get();
        result->AddGroup(TakeInfixItems(*this, items, index + 1, over, position));
        result->AddGroup(TakeInfixItems(*this, items, over + 1, over + 2, position));
        items.erase(items.begin() + index, items.begin() + qMin(over + 2, int(items.size())));
        items.insert(items.begin() + index, std::move(result));
        break;
    }
    // An \of found first, with no \root before it, is an error.
    case ioOf:
        FItems = std::move(items);
        throw EMathParserException::CreateErr(meOfFuncWithoutRoot, position);
    default: {
        const qint32 ordinal = infix.OrdValue();
        result =
            std::make_unique<TParserCommand>(this, position, QStringLiteral("commonfrac"), mftCommonFrac, 0);
        made = result.get();
        // The fraction's first size is the given thickness for the above forms (Default when none
        // was given), Default for the over forms, and Empty for atop, choose, brace and brack.
        if (ordinal == ioAbove || ordinal == ioAboveWithDelims)
            result->Sizes().append(infix.Sizes().value(0, TTeXSize::Default()));
        else
            result->Sizes().append(ordinal == ioOver || ordinal == ioOverWithDelims ? TTeXSize::Default()
                                                                                    : TTeXSize::Empty());
        // The numerator is everything before the infix and the denominator everything after it.
        // Any later infix therefore lands in a group, where RaiseIfStillInfix catches it.
        result->AddGroup(TakeInfixItems(*this, items, 0, index, position));
        result->AddGroup(TakeInfixItems(*this, items, index + 1, int(items.size()), position));
        QString open;
        QString close;
        if (ordinal == ioChoose) {
            open = QStringLiteral("(");
            close = QStringLiteral(")");
        } else if (ordinal == ioBrace) {
            open = QStringLiteral("{");
            close = QStringLiteral("}");
        } else if (ordinal == ioBrack) {
            open = QStringLiteral("[");
            close = QStringLiteral("]");
        } else if ((ordinal == ioAboveWithDelims || ordinal == ioAtopWithDelims ||
                    ordinal == ioOverWithDelims) &&
                   !(infix.Delim1() == u"." && infix.Delim2() == u".")) {
            open = infix.Delim1();
            close = infix.Delim2();
        }
        // The group ends up as an optional left command and delimiter, then the fraction, then an
        // optional right command and delimiter.
        std::vector<TParserLexemPtr> refill;
        if (!open.isEmpty())
            AddInfixDelimiter(*this, refill, dcLeft, open, position);
        refill.push_back(std::move(result));
        if (!close.isEmpty())
            AddInfixDelimiter(*this, refill, dcRight, close, position);
        items = std::move(refill);
        break;
    }
    }
    FItems = std::move(items);
    // The group itself and every group of the new command must be free of infix commands.
    RaiseIfStillInfix(this);
    RaiseIfStillInfix(made->OptionGroup());
    for (const auto& group : made->Groups())
        RaiseIfStillInfix(group.get());
}

void TParserGroup::ExtractRootShifts(bool& WasUpEx, bool& WasLeftEx, TTeXSize& UpRoot, TTeXSize& LeftRoot)
{
    // The loop walks backward, so erasing the current item skips nothing. Child groups are
    // searched recursively and are not removed.
    for (int i = int(FItems.size()) - 1; i >= 0; --i) {
        if (auto* group = dynamic_cast<TParserGroup*>(FItems[i].get())) {
            group->ExtractRootShifts(WasUpEx, WasLeftEx, UpRoot, LeftRoot);
            continue;
        }
        auto* command = dynamic_cast<TParserCommand*>(FItems[i].get());
        if (!command || (command->Type() != mftSqrtShift && command->Type() != mftSqrtShiftEx))
            continue;
        // Ordinal 0 shifts the root up; any other value shifts it left.
        const bool up = command->OrdValue() == 0;
        TTeXSize& shift = up ? UpRoot : LeftRoot;
        // An Ex size takes precedence over plain steps whatever their order. Plain steps read
        // first are overwritten, and those read after the flag is set are ignored. Between two Ex
        // commands the earlier one in the text wins, since the walk reads it last.
        if (command->Type() == mftSqrtShiftEx) {
            if (!command->Sizes().isEmpty()) {
                shift = command->Sizes().first();
                (up ? WasUpEx : WasLeftEx) = true;
            }
        } else if (!(up ? WasUpEx : WasLeftEx) && !command->Params().isEmpty()) {
            // Steps accumulate in em: for example, 3 steps give 0.2 em and 6 more give 0.6 em. A
            // shift already held in another unit ignores the steps.
            qint32 steps = 0;
            if (TryReadInteger(command->Params().first().Text, steps)) {
                if (shift.IsDefault())
                    shift = TTeXSize::GetSize(steps / 15.0, sdEm);
                else if (shift.SizeType == sztDimension && shift.Dimension == sdEm)
                    shift.Value += steps / 15.0;
            }
        }
        // Every shift command is removed, even one that was ignored or whose text was not an
        // integer.
        FItems.erase(FItems.begin() + i);
    }
}
