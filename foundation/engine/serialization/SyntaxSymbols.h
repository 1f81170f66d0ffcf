#pragma once
// The characters of an object notation, as the property reader knows it, and the tokenizer's
// settings derived from them.

#include <array>
#include <string>

#include "foundation/core/util/Parser.h"

namespace Kestrel::Serialization {

struct SyntaxSymbols {
    char16_t Assign;
    char16_t InstructionSplitter;
    char16_t ObjectSplitter;
    char16_t EnterObject;
    char16_t ExitObject;
    char16_t ArrayStart;
    char16_t ArrayEnd;
    char16_t ObjectStart;
    char16_t ObjectEnd;
    // Assign, ObjectSplitter, InstructionSplitter, EnterObject, ExitObject.
    std::u16string SpecialSymbols;
    // (ArrayStart, ArrayEnd), (ObjectStart, ObjectEnd).
    std::array<Parsing::BracketPair, 2> Brackets;

    SyntaxSymbols(char16_t assign, char16_t instructionSplitter, char16_t objectSplitter, char16_t enterObject,
                  char16_t exitObject, char16_t arrayStart, char16_t arrayEnd, char16_t objectStart, char16_t objectEnd)
        : Assign(assign),
          InstructionSplitter(instructionSplitter),
          ObjectSplitter(objectSplitter),
          EnterObject(enterObject),
          ExitObject(exitObject),
          ArrayStart(arrayStart),
          ArrayEnd(arrayEnd),
          ObjectStart(objectStart),
          ObjectEnd(objectEnd),
          SpecialSymbols{assign, objectSplitter, instructionSplitter, enterObject, exitObject},
          Brackets{Parsing::BracketPair{arrayStart, arrayEnd}, Parsing::BracketPair{objectStart, objectEnd}} {}
};

}  // namespace Kestrel::Serialization
