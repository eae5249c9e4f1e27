// The work of "aio" on single nodes and of "aio" asked for a result: a node's reading, a node's
// setting, and the listing as a struct array.
#pragma once

#include "platform/host.h"

// Places in plhs[0] a 1-by-N struct array, one element a node in the listing's order, with the
// fields channel, node, channelName, label, nodeName, units, value, setRange and readRange
// ([minimum maximum steps]). Prints nothing.
void listAnalogIONodes(mxArray* plhs[]);

// Places in plhs[0] the present reading of the node. A channel or node that does not exist
// raises a value error naming the valid ones.
void readAnalogIONode(int channel, int node, mxArray* plhs[]);

// Sets the node to value and remembers it, to be set again after a reopen. A channel or node
// that does not exist, a node that only reads, or a value outside the node's set range raises a
// value error naming what is valid, before anything is set.
void setAnalogIONode(int channel, int node, double value);
