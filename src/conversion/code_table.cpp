/*
 * Indexes a chart once: m_index maps each character to a 1-based span number, and that span
 * locates its token inside the back-to-back m_tokens string.
 */
#include "code_table.h"

#include <algorithm>

namespace pelmark {

CodeTable::CodeTable(std::vector<CodeRule> rules) : m_rules(std::move(rules))
{
    char16_t highest = 0;
    for (const CodeRule &rule : m_rules)
        highest = std::max(highest, rule.character);
    m_index.assign(m_rules.empty() ? 0 : std::size_t(highest) + 1, 0);

    for (const CodeRule &rule : m_rules) {
        std::uint16_t &slot = m_index[rule.character];
        if (slot != 0)
            continue; // an earlier rule for this character wins
        m_spans.push_back({m_tokens.size(), rule.token.size()});
        m_tokens += rule.token;
        // Span numbers start at 1 so that 0 in m_index keeps meaning no rule.
        slot = static_cast<std::uint16_t>(m_spans.size());
    }
}

} // namespace pelmark
