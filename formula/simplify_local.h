// Simplifier: the pass loop, the local rules (signs, zeros, ones, brackets, powers) and the
// bracket tests that every rule uses.
#pragma once
#include <string>

// True unless, walking T from its start, more ')' than '(' are seen at some point, or a '+' or
// '-' stands at bracket depth 0 at a position other than the first and not right after a '^',
// or the brackets do not balance at the end. An empty text counts as a single term.
bool IsSingleTerm(const std::string& T);
// False when a '*' or '/' stands at bracket depth 0 of T.
bool HasNoTopLevelProduct(const std::string& T);
// False when more ')' than '(' are seen at some point or the counts differ at the end.
bool IsBalanced(const std::string& T);
// For every '^' whose base is one character other than ')' or a digit, brackets that character:
// X^2 becomes (X)^2. Does nothing from 252 characters on.
void BracketPowerBases(std::string& S);
// Removes every pair of brackets around exactly one character, unless the '(' follows a '^' or
// a function letter a..q: (X)^2 becomes X^2, a(X) stays.
void UnbracketSingles(std::string& S);

// Shared helpers of the simplifier and the differentiation (positions count from 0).
bool IsFunctionLetter(char c);                      // 'a'..'q'
int MatchingClose(const std::string& S, int open);  // the ')' of the '(' at open, or -1
int MatchingOpen(const std::string& S, int close);  // the '(' of the ')' at close, or -1
// Replaces Count characters at Pos by Text when the result stays within 255 characters;
// returns false (and leaves S alone) otherwise.
bool ReplaceWithin(std::string& S, int Pos, int Count, const std::string& Text);
