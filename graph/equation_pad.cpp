/*
 * Keeps the equation text and a stack of chunk lengths, so that backspace removes exactly what the
 * last lengthening change added.
 */
#include "graph/equation_pad.h"

#include "eval/expression_evaluator.h"

#include <algorithm>

namespace nuvra::graph {

EquationPad::EquationPad() : m_text("x"), m_chunks{1} {}

void EquationPad::textChanged(std::string_view text)
{
    // The difference is signed, so a shorter or equal text records no chunk and leaves the
    // existing chunks untouched.
    const auto added = static_cast<long>(text.size()) - static_cast<long>(m_text.size());
    if (added > 0)
        m_chunks.push_back(static_cast<int>(added));
    m_text = text;
}

bool EquationPad::append(std::string_view text)
{
    if (m_text.size() + text.size() > eval::kMaxFormulaLength)
        return false;
    textChanged(m_text + std::string(text));
    return true;
}

void EquationPad::backspace()
{
    if (m_text.empty() || m_chunks.empty())
        return;
    // Clamped, because editing can leave a chunk longer than the text. For example, chunks {1, 4}
    // with text "x" removes one character.
    const auto count = std::min(static_cast<std::size_t>(m_chunks.back()), m_text.size());
    m_chunks.pop_back();
    m_text.erase(m_text.size() - count);
}

void EquationPad::clear()
{
    m_text.clear();
    m_chunks.clear();
}

} // namespace nuvra::graph
