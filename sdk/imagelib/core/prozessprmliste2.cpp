/*
 * Keeps a doubly linked chain of parameter blocks and edits it by position, key prefix or name.
 * Knoten, SucheSchluessel and SucheName locate a node or return null; the fetch, replace and
 * delete operations pair one of them with an action and turn null into status 1. Single removals
 * run through Entferne and insertions splice the node in themselves. Every path that changes the
 * chain must keep first, both link directions and count in step, because the position lookup
 * trusts count and the deletions rely on previous.
 */
#include "prozessprmliste2.h"

#include <cstring>
#include <memory>
#include <new>

ProzessPrmListe2::~ProzessPrmListe2()
{
    Clear();
}

ProzessPrmListe2* ProzessPrmListe2::Erzeuge()
{
    return new (std::nothrow) ProzessPrmListe2();
}

int ProzessPrmListe2::Clear()
{
    // The successor is read before the delete, since the node's links are gone afterwards. The
    // loop ends with first null, so the list can be filled again.
    while (first) {
        ProzessPrmKnoten* next = first->next;
        delete first;
        first = next;
    }
    count = 0;
    return 0;
}

ProzessPrmKnoten* ProzessPrmListe2::Knoten(std::int32_t position) const
{
    if (position < 0 || position >= count)
        return nullptr;
    ProzessPrmKnoten* node = first;
    for (std::int32_t k = 0; k < position && node; ++k)
        node = node->next;
    return node;
}

void ProzessPrmListe2::Entferne(ProzessPrmKnoten* node)
{
    // The node must belong to this list. A node without a predecessor is the head, so first moves
    // on instead; removing the only node leaves first null.
    if (node->previous)
        node->previous->next = node->next;
    else
        first = node->next;
    if (node->next)
        node->next->previous = node->previous;
    delete node;
    --count;
}

int ProzessPrmListe2::LoescheErsten()
{
    if (!first)
        return 1;
    // first is passed by value, so Entferne can reassign the member and still delete the old head.
    Entferne(first);
    return 0;
}

int ProzessPrmListe2::FuegeVorneEin(const ProzessPrm* block)
{
    // The smart pointer owns the node until its block is filled: if that throws, the node is freed
    // and the chain and count are unchanged.
    auto neu = std::make_unique<ProzessPrmKnoten>();
    neu->block.SetzeAus(block);
    ProzessPrmKnoten* node = neu.release();
    node->next = first;
    if (first)
        first->previous = node;
    first = node;
    ++count;
    return 0;
}

int ProzessPrmListe2::FuegeEin(std::int32_t position, const ProzessPrm* block)
{
    // In A B C, position 1 puts the new block between B and C, and position 0 puts it behind A.
    // Only a negative position or an empty list leads to the front.
    if (position < 0 || !first)
        return FuegeVorneEin(block);
    ProzessPrmKnoten* after = first;
    for (std::int32_t k = 0; k < position && after->next; ++k)
        after = after->next;
    auto neu = std::make_unique<ProzessPrmKnoten>();
    neu->block.SetzeAus(block);
    ProzessPrmKnoten* node = neu.release();
    node->previous = after;
    node->next = after->next;
    if (after->next)
        after->next->previous = node;
    after->next = node;
    ++count;
    return 0;
}

ProzessPrmKnoten* ProzessPrmListe2::SucheSchluessel(std::int32_t keyCount, const std::int32_t* keys) const
{
    if (keyCount > 0 && !keys)
        return nullptr;
    for (ProzessPrmKnoten* node = first; node; node = node->next) {
        const ProzessPrm& b = node->block;
        // Longer keys match by prefix: searching {3, 7} also finds a block keyed {3, 7, 1}. With
        // keyCount 0 nothing is compared and the first block matches.
        if (b.OPrmLen < keyCount)
            continue;
        bool gleich = true;
        for (std::int32_t k = 0; k < keyCount && gleich; ++k)
            gleich = b.OPrm[k] == keys[k];
        if (gleich)
            return node;
    }
    return nullptr;
}

ProzessPrmKnoten* ProzessPrmListe2::SucheName(const char* name) const
{
    if (!name)
        return nullptr;
    for (ProzessPrmKnoten* node = first; node; node = node->next)
        if (std::strncmp(node->block.name, name, ProzessPrm::kNameLaenge) == 0)
            return node;
    return nullptr;
}

int ProzessPrmListe2::HoleNachSchluessel(std::int32_t keyCount, const std::int32_t* keys, ProzessPrm* out)
{
    const ProzessPrmKnoten* node = SucheSchluessel(keyCount, keys);
    if (!node)
        return 1;
    out->SetzeAus(&node->block);
    return 0;
}

int ProzessPrmListe2::HoleNachIndex(std::int32_t position, ProzessPrm* out)
{
    const ProzessPrmKnoten* node = Knoten(position);
    if (!node)
        return 1;
    out->SetzeAus(&node->block);
    return 0;
}

int ProzessPrmListe2::HoleNachName(const char* name, ProzessPrm* out)
{
    const ProzessPrmKnoten* node = SucheName(name);
    if (!node)
        return 1;
    out->SetzeAus(&node->block);
    return 0;
}

int ProzessPrmListe2::ErsetzeNachIndex(std::int32_t position, const ProzessPrm* block)
{
    ProzessPrmKnoten* node = Knoten(position);
    if (!node)
        return 1;
    node->block.SetzeAus(block);
    return 0;
}

int ProzessPrmListe2::LoescheNachSchluessel(std::int32_t keyCount, const std::int32_t* keys)
{
    ProzessPrmKnoten* node = SucheSchluessel(keyCount, keys);
    if (!node)
        return 1;
    Entferne(node);
    return 0;
}

int ProzessPrmListe2::LoescheNachIndex(std::int32_t position)
{
    ProzessPrmKnoten* node = Knoten(position);
    if (!node)
        return 1;
    Entferne(node);
    return 0;
}

int ProzessPrmListe2::LoescheNachName(const char* name)
{
    ProzessPrmKnoten* node = SucheName(name);
    if (!node)
        return 1;
    Entferne(node);
    return 0;
}

int ProzessPrmListe2::TauscheMitNachfolger(ProzessPrmKnoten* node)
{
    ProzessPrmKnoten* next = node->next;
    if (!next)
        return 0;
    // Both outer neighbours are fetched before any link is overwritten. For A B C D and node B the
    // result is A C B D; only links change, so pointers to nodes stay valid.
    ProzessPrmKnoten* before = node->previous;
    ProzessPrmKnoten* after = next->next;
    if (before)
        before->next = next;
    else
        first = next;
    next->previous = before;
    next->next = node;
    node->previous = next;
    node->next = after;
    if (after)
        after->previous = node;
    return 0;
}
