// Small helpers on the chapter state.
#include "chapters/manyvars/manyvars_state.h"

char UnknownLetter(const ManyVariablesState& mv, int i) {
    const size_t at = static_cast<size_t>(mv.Regression ? i : i - 1);
    return at < mv.UnknownLetters.size() ? mv.UnknownLetters[at] : ' ';
}
