// The node values "aio" set, and their replay after a reopen.
#include "instrument/analog_io/aio_node_replay.h"

#include "errors/errors.h"

namespace {

// Null means the pair was never remembered. The pointer leads into instrument.aioNodes itself, so
// writing through it changes the remembered entry.
RememberedAioNode* findRemembered(int channel, int node) {
    RememberedAioNodes& remembered = instrument.aioNodes;
    for (int index = 0; index < remembered.count; ++index) {
        RememberedAioNode& entry = remembered.nodes[index];
        if (entry.channel == channel && entry.node == node) {
            return &entry;
        }
    }
    return nullptr;
}

} // namespace

void markAioNodesForReplay() {
    RememberedAioNodes& remembered = instrument.aioNodes;
    for (int index = 0; index < remembered.count; ++index) {
        remembered.nodes[index].replayPending = true;
    }
}

void replayAioNodes(const CallTargets& targets) {
    RememberedAioNodes& remembered = instrument.aioNodes;
    for (int index = 0; index < remembered.count; ++index) {
        RememberedAioNode& entry = remembered.nodes[index];
        bool setByThisCall = entry.channel == targets.aioChannel && entry.node == targets.aioNode;
        if (!entry.replayPending || setByThisCall) {
            continue;
        }
        requireSuccess(FDwfAnalogIOChannelNodeSet(instrument.deviceHandle, entry.channel,
                                                  entry.node, entry.value),
                       931);
        // Cleared node by node, only after the set succeeded, so a later replay resumes at the
        // node that failed.
        entry.replayPending = false;
    }
}

SupplyEnables supplyEnablesAtBringUp(const CallTargets& targets) {
    constexpr int enableNode = 0;
    double enables[2] = {1.0, 1.0};
    for (int channel = 0; channel < 2; ++channel) {
        const RememberedAioNode* remembered = findRemembered(channel, enableNode);
        // Tested before the remembered value, which must not win here: with channel 1 remembered
        // at 0 and a call setting channel 0's enable, the result is {0, 0}.
        if (targets.aioChannel == channel && targets.aioNode == enableNode) {
            enables[channel] = 0.0;
        } else if (remembered != nullptr) {
            enables[channel] = remembered->value;
        }
    }
    return {enables[0], enables[1]};
}

// A node already remembered passes even when the table is full, because rememberAioNode overwrites
// its entry.
bool canRememberAioNode(int channel, int node) {
    return findRemembered(channel, node) != nullptr ||
           instrument.aioNodes.count < rememberedAioNodeLimit;
}

void rememberAioNode(int channel, int node, double value) {
    RememberedAioNode* entry = findRemembered(channel, node);
    if (entry == nullptr) {
        // The index is not checked here, so a new node needs a true canRememberAioNode beforehand.
        // Appending keeps the order of first setting that the replay follows.
        entry = &instrument.aioNodes.nodes[instrument.aioNodes.count++];
    }
    *entry = {channel, node, value, false};
}
