// "aio" on single nodes and as a struct array: a node's reading, a node's setting within the
// range the instrument reports, the refusals that set nothing, and the nodes set again after a
// reconnect without their old value first.
#include "tests/unit/module_fixture.h"

#include <algorithm>
#include <cstdio>

namespace {

HostOutcome setNode(double channel, double node, double value) {
    return hostCall(0, {argText("aio"), argDouble(channel), argDouble(node), argDouble(value)});
}

HostOutcome readNode(double channel, double node) {
    return hostCall(1, {argText("aio"), argDouble(channel), argDouble(node)});
}

double nodeValue(int channel, int node) {
    DwfsimState state;
    dwfsimGetState(&state);
    return state.analogIONode[channel][node];
}

// The lines of the log that set an analog I/O node.
std::vector<std::string> nodeSets() {
    std::vector<std::string> sets;
    for (const std::string& line : simulatorLog()) {
        if (line.rfind("FDwfAnalogIOChannelNodeSet(", 0) == 0) {
            sets.push_back(line);
        }
    }
    return sets;
}

const HostOutcome::Result& field(const HostOutcome::Result& table, size_t element,
                                 const std::string& name) {
    size_t index = std::find(table.fieldNames.begin(), table.fieldNames.end(), name) -
                   table.fieldNames.begin();
    EXPECT_LT(index, table.fieldNames.size()) << name;
    return table.fields.at(element * table.fieldNames.size() + index);
}

std::string textOf(const HostOutcome::Result& result) {
    std::string text;
    for (double character : result.values) {
        text.push_back(static_cast<char>(character));
    }
    return text;
}

class AioNodeTest : public ModuleTest {
  protected:
    void SetUp() override {
        ModuleTest::SetUp();
        // Brought up before each test, so that the logs below hold the command's own calls.
        ASSERT_FALSE(hostCall(0, {argText("aio")}).raised);
        dwfsimClearLog();
    }
    void reconnect() {
        dwfsimUnplug();
        dwfsimPlug();
        dwfsimClearLog();
    }
};

TEST_F(AioNodeTest, SetsWithinTheReportedRangeAndReadsThePresentReading) {
    HostOutcome set = setNode(0, 1, 3.3);
    ASSERT_FALSE(set.raised) << set.message;
    EXPECT_EQ(simulatorLog(), (std::vector<std::string>{
                                  "FDwfAnalogInStatus(1, 0, null)",
                                  "FDwfAnalogIOChannelCount(1, *)",
                                  "FDwfAnalogIOChannelInfo(1, 0, *)",
                                  "FDwfAnalogIOChannelNodeSetInfo(1, 0, 1, *, *, *)",
                                  "FDwfAnalogIOChannelNodeSet(1, 0, 1, 3.3)",
                              }));
    EXPECT_EQ(set.console, "");
    EXPECT_FALSE(set.results[0].present);

    dwfsimClearLog();
    HostOutcome read = readNode(0, 1);
    ASSERT_FALSE(read.raised) << read.message;
    ASSERT_TRUE(read.results[0].present);
    EXPECT_EQ(read.results[0].values, std::vector<double>{3.3});
    EXPECT_EQ(simulatorLog(), (std::vector<std::string>{
                                  "FDwfAnalogInStatus(1, 0, null)",
                                  "FDwfAnalogIOChannelCount(1, *)",
                                  "FDwfAnalogIOChannelInfo(1, 0, *)",
                                  "FDwfAnalogIOStatus(1)",
                                  "FDwfAnalogIOChannelNodeStatus(1, 0, 1, *)",
                              }));

    // The reading is the instrument's, not the value set: switched off, the supply reads 0 V.
    ASSERT_FALSE(setNode(0, 0, 0).raised);
    EXPECT_EQ(readNode(0, 1).results[0].values, std::vector<double>{0.0});
    EXPECT_EQ(readNode(0, 0).results[0].values, std::vector<double>{0.0});
    // Both ends of a range are inside it.
    ASSERT_FALSE(setNode(1, 1, -5).raised);
    ASSERT_FALSE(setNode(1, 1, 0).raised);
    EXPECT_EQ(nodeValue(1, 1), 0.0);
}

TEST_F(AioNodeTest, RefusedSettingsNameWhatIsValidAndSetNothing) {
    struct Case {
        const char* what;
        int channels;   // the instrument reports this many channels
        int nodesOfOne; // and this many nodes on channel 1
        double channel, node, value;
        std::string message;
    } cases[] = {
        {"channel past the last", 4, 2, 4, 0, 1,
         valueErrorMessage("Channel must lie within 0 and 3", 913)},
        {"no channels at all", 0, 2, 0, 0, 1,
         valueErrorMessage("The instrument has no analog I/O channels", 913)},
        {"node past the last", 4, 2, 0, 2, 1,
         valueErrorMessage("Node must lie within 0 and 1 for channel 0", 915)},
        {"a channel without nodes", 4, 0, 1, 0, 1,
         valueErrorMessage("Channel 1 has no nodes", 915)},
        {"a node that only reads", 4, 2, 2, 0, 5,
         valueErrorMessage("Node 0 (Voltage) of channel 2 only reads: its set range is empty",
                           926)},
        {"above the range", 4, 2, 0, 1, 5.0001,
         valueErrorMessage("Value for node 1 (Voltage) of channel 0 must lie within 0 V and 5 V",
                           928)},
        {"below a negative range", 4, 2, 1, 1, -5.5,
         valueErrorMessage("Value for node 1 (Voltage) of channel 1 must lie within -5 V and 0 V",
                           928)},
        {"an enable without units", 4, 2, 0, 0, 2,
         valueErrorMessage("Value for node 0 (Enable) of channel 0 must lie within 0 and 1", 928)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dwfsimSetAnalogIOChannels(c.channels);
        ASSERT_EQ(dwfsimSetAnalogIONodeCount(1, c.nodesOfOne), 1);
        dwfsimClearLog();
        HostOutcome outcome = setNode(c.channel, c.node, c.value);
        EXPECT_EQ(outcome.identifier, "Value:error");
        EXPECT_EQ(outcome.message, c.message);
        EXPECT_EQ(nodeSets(), std::vector<std::string>{});
        dwfsimSetAnalogIOChannels(4);
        ASSERT_EQ(dwfsimSetAnalogIONodeCount(1, 2), 1);
    }
    // A reading names the valid channels and nodes the same way.
    EXPECT_EQ(readNode(7, 0).message, valueErrorMessage("Channel must lie within 0 and 3", 913));
    EXPECT_EQ(readNode(3, 2).message,
              valueErrorMessage("Node must lie within 0 and 1 for channel 3", 915));
    // Nothing refused was remembered: a reconnect sets no node again.
    reconnect();
    ASSERT_FALSE(hostCall(0, {argText("aio")}).raised);
    EXPECT_EQ(nodeSets(), (std::vector<std::string>{"FDwfAnalogIOChannelNodeSet(2, 0, 0, 1)",
                                                    "FDwfAnalogIOChannelNodeSet(2, 1, 0, 1)"}));
}

TEST_F(AioNodeTest, FailingQueriesRaiseTheLibraryErrorBeforeAnythingIsSet) {
    struct Case {
        const char* operation;
        bool setting;
        int position;
    } cases[] = {
        {"FDwfAnalogIOChannelCount", true, 912},
        {"FDwfAnalogIOChannelInfo", true, 914},
        {"FDwfAnalogIOChannelNodeSetInfo", true, 925},
        {"FDwfAnalogIOChannelNodeSet", true, 929},
        {"FDwfAnalogIOChannelCount", false, 912},
        {"FDwfAnalogIOChannelInfo", false, 914},
        {"FDwfAnalogIOStatus", false, 911},
        {"FDwfAnalogIOChannelNodeStatus", false, 916},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.operation) + (c.setting ? " (setting)" : " (reading)"));
        ASSERT_EQ(dwfsimFail(c.operation, 1, 0x21, "Device busy."), 1);
        HostOutcome outcome = c.setting ? setNode(0, 1, 2.5) : readNode(0, 1);
        EXPECT_EQ(outcome.identifier, "API:error");
        EXPECT_EQ(outcome.message, apiErrorMessage(0x21, "Device busy.\n", c.position));
        EXPECT_TRUE(outcome.results.empty());
        EXPECT_EQ(nodeValue(0, 1), 0.0);
    }
    // A setting the instrument refused is not remembered for a reconnect.
    reconnect();
    ASSERT_FALSE(hostCall(0, {argText("aio")}).raised);
    EXPECT_EQ(nodeSets().size(), 2u);
}

TEST_F(AioNodeTest, StructArrayHoldsWhatTheListingPrintsAndPrintsNothing) {
    ASSERT_FALSE(setNode(0, 1, 3.3).raised);
    ASSERT_EQ(dwfsimSetAnalogIOReading(2, 1, 0.123456), 1);
    dwfsimClearLog();
    HostOutcome printed = hostCall(0, {argText("aio")});
    std::vector<std::string> listingCalls = simulatorLog();
    dwfsimClearLog();
    HostOutcome listed = hostCall(1, {argText("aio")});
    ASSERT_FALSE(listed.raised) << listed.message;
    EXPECT_EQ(listed.console, "");
    // The same queries in the same order as the printed listing.
    EXPECT_EQ(simulatorLog(), listingCalls);

    const HostOutcome::Result& table = listed.results.at(0);
    EXPECT_EQ(table.fieldNames,
              (std::vector<std::string>{"channel", "node", "channelName", "label", "nodeName",
                                        "units", "value", "setRange", "readRange"}));
    ASSERT_EQ(table.rows, 1u);
    ASSERT_EQ(table.columns, 9u); // 2 + 2 + 3 + 2 nodes
    struct Row {
        size_t element;
        double channel, node;
        const char *channelName, *label, *nodeName, *units;
        double value;
        std::vector<double> setRange, readRange;
    } rows[] = {
        {0, 0, 0, "Positive Supply", "V+", "Enable", "", 1, {0, 1, 2}, {0, 1, 2}},
        {1, 0, 1, "Positive Supply", "V+", "Voltage", "V", 3.3, {0, 5, 1001}, {0, 5, 1001}},
        {3, 1, 1, "Negative Supply", "V-", "Voltage", "V", 0, {-5, 0, 1001}, {-5, 0, 1001}},
        {5, 2, 1, "USB Monitor", "USB", "Current", "A", 0.123456, {0, 0, 0}, {0, 1, 4096}},
        {8, 3, 1, "Auxiliary Input", "AUX", "Current", "A", 0.05, {0, 0, 0}, {0, 1, 4096}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.element);
        EXPECT_EQ(field(table, row.element, "channel").values, std::vector<double>{row.channel});
        EXPECT_EQ(field(table, row.element, "node").values, std::vector<double>{row.node});
        EXPECT_EQ(textOf(field(table, row.element, "channelName")), row.channelName);
        EXPECT_EQ(textOf(field(table, row.element, "label")), row.label);
        EXPECT_EQ(textOf(field(table, row.element, "nodeName")), row.nodeName);
        EXPECT_EQ(textOf(field(table, row.element, "units")), row.units);
        EXPECT_EQ(field(table, row.element, "value").values, std::vector<double>{row.value});
        EXPECT_EQ(field(table, row.element, "setRange").values, row.setRange);
        EXPECT_EQ(field(table, row.element, "readRange").values, row.readRange);
    }
    EXPECT_NE(printed.console.find("Status: 3.3000"), std::string::npos);

    // An instrument without analog I/O gives an empty struct array with the same fields.
    dwfsimSetAnalogIOChannels(0);
    HostOutcome none = hostCall(1, {argText("aio")});
    ASSERT_FALSE(none.raised) << none.message;
    EXPECT_EQ(none.results.at(0).columns, 0u);
    EXPECT_EQ(none.results.at(0).fieldNames.size(), 9u);
}

TEST_F(AioNodeTest, ReconnectSetsTheNodesAgainInTheOrderFirstSet) {
    ASSERT_FALSE(setNode(1, 1, -2).raised);
    ASSERT_FALSE(setNode(0, 1, 1.0).raised);
    ASSERT_FALSE(setNode(0, 1, 3.3).raised);
    reconnect();
    ASSERT_FALSE(hostCall(0, {argText("aio")}).raised);
    // After the bring-up's supply enables, before the listing's own queries.
    EXPECT_EQ(nodeSets(), (std::vector<std::string>{"FDwfAnalogIOChannelNodeSet(2, 0, 0, 1)",
                                                    "FDwfAnalogIOChannelNodeSet(2, 1, 0, 1)",
                                                    "FDwfAnalogIOChannelNodeSet(2, 1, 1, -2)",
                                                    "FDwfAnalogIOChannelNodeSet(2, 0, 1, 3.3)"}));
    std::vector<std::string> log = simulatorLog();
    auto lastSet = std::find(log.begin(), log.end(), "FDwfAnalogIOChannelNodeSet(2, 0, 1, 3.3)");
    auto listing = std::find(log.begin(), log.end(), "FDwfAnalogIOStatus(2)");
    EXPECT_LT(lastSet, listing);
    EXPECT_EQ(nodeValue(0, 1), 3.3);
    EXPECT_EQ(nodeValue(1, 1), -2);
    // Set again once: the next call sets nothing.
    dwfsimClearLog();
    ASSERT_FALSE(hostCall(0, {argText("aio")}).raised);
    EXPECT_EQ(nodeSets(), std::vector<std::string>{});
}

TEST_F(AioNodeTest, ACallSettingANodeSkipsItsOldValueAndARefusedOneLosesNothing) {
    ASSERT_FALSE(setNode(1, 1, -2).raised);
    ASSERT_FALSE(setNode(0, 1, 3.3).raised);
    reconnect();
    ASSERT_FALSE(setNode(0, 1, 1.2).raised);
    // The old 3.3 V is never set, not even for a moment; the other node is.
    EXPECT_EQ(nodeSets(), (std::vector<std::string>{"FDwfAnalogIOChannelNodeSet(2, 0, 0, 1)",
                                                    "FDwfAnalogIOChannelNodeSet(2, 1, 0, 1)",
                                                    "FDwfAnalogIOChannelNodeSet(2, 1, 1, -2)",
                                                    "FDwfAnalogIOChannelNodeSet(2, 0, 1, 1.2)"}));

    // A value out of range after a reconnect sets nothing of its own, and the node's last value
    // is set again by the next call.
    reconnect();
    EXPECT_EQ(setNode(0, 1, 9).identifier, "Value:error");
    EXPECT_EQ(nodeSets(), (std::vector<std::string>{"FDwfAnalogIOChannelNodeSet(3, 0, 0, 1)",
                                                    "FDwfAnalogIOChannelNodeSet(3, 1, 0, 1)",
                                                    "FDwfAnalogIOChannelNodeSet(3, 1, 1, -2)"}));
    dwfsimClearLog();
    ASSERT_FALSE(readNode(0, 1).raised);
    EXPECT_EQ(nodeSets(), std::vector<std::string>{"FDwfAnalogIOChannelNodeSet(3, 0, 1, 1.2)"});
    EXPECT_EQ(readNode(0, 1).results[0].values, std::vector<double>{1.2});
}

TEST_F(AioNodeTest, AFailingReplayRaisesAndNeverBlocksTheCallThatSetsTheNode) {
    ASSERT_FALSE(setNode(0, 1, 3.3).raised);
    reconnect();
    // The third node setting of the reopen is the replay, after the bring-up's two.
    ASSERT_EQ(dwfsimFail("FDwfAnalogIOChannelNodeSet", 3, 0x21, "Device busy."), 1);
    HostOutcome failed = hostCall(0, {argText("aio")});
    EXPECT_EQ(failed.message, apiErrorMessage(0x21, "Device busy.\n", 931));
    EXPECT_EQ(failed.console, "");
    // Still pending, and failing again on every call that does not set the node.
    ASSERT_EQ(dwfsimFail("FDwfAnalogIOChannelNodeSet", 1, 0x21, "Device busy."), 1);
    EXPECT_EQ(readNode(1, 1).message, apiErrorMessage(0x21, "Device busy.\n", 931));
    // The call that sets the node sets it, without the replay first.
    dwfsimClearLog();
    ASSERT_FALSE(setNode(0, 1, 2.0).raised);
    EXPECT_EQ(nodeSets(), std::vector<std::string>{"FDwfAnalogIOChannelNodeSet(2, 0, 1, 2)"});
    dwfsimClearLog();
    ASSERT_FALSE(hostCall(0, {argText("aio")}).raised);
    EXPECT_EQ(nodeSets(), std::vector<std::string>{});
    EXPECT_EQ(nodeValue(0, 1), 2.0);
}

// The table that remembers nodes for a reconnect has room for 32; the simulator's generic
// supplies give more settable nodes than that.
TEST_F(AioNodeTest, RemembersThirtyTwoNodesAndRefusesAThirtyThirdWithoutSettingIt) {
    struct Node {
        int channel, node;
        double value;
    };
    // Both supplies' enable and voltage, then every node of the generic supplies in turn.
    std::vector<Node> nodes = {{0, 0, 1}, {0, 1, 1.5}, {1, 0, 1}, {1, 1, -1.5}};
    for (int channel = 4; channel < 16; ++channel) {
        nodes.push_back({channel, 0, 1});
        nodes.push_back({channel, 1, channel * 0.25});
        nodes.push_back({channel, 2, channel / 100.0});
    }
    const size_t limit = 32;
    ASSERT_GT(nodes.size(), limit);
    auto setLine = [](int handle, const Node& n) {
        char line[96];
        std::snprintf(line, sizeof line, "FDwfAnalogIOChannelNodeSet(%d, %d, %d, %.10g)", handle,
                      n.channel, n.node, n.value);
        return std::string(line);
    };
    dwfsimSetAnalogIOChannels(16);
    for (size_t index = 0; index < limit; ++index) {
        HostOutcome set = setNode(nodes[index].channel, nodes[index].node, nodes[index].value);
        ASSERT_FALSE(set.raised) << index << ": " << set.message;
    }

    dwfsimClearLog();
    const Node& extra = nodes[limit];
    HostOutcome refused = setNode(extra.channel, extra.node, extra.value);
    EXPECT_EQ(refused.identifier, "Function:error");
    EXPECT_EQ(
        refused.message,
        functionErrorMessage("No room to remember one more analog I/O node for a reconnect", 927));
    EXPECT_EQ(nodeSets(), std::vector<std::string>{});

    // A node already remembered takes its new value in its old place.
    nodes[limit - 1].value = 1;
    dwfsimClearLog();
    ASSERT_FALSE(setNode(nodes[limit - 1].channel, nodes[limit - 1].node, 1).raised);
    nodes[5].value = 4.5;
    ASSERT_FALSE(setNode(nodes[5].channel, nodes[5].node, 4.5).raised);
    EXPECT_EQ(nodeSets(),
              (std::vector<std::string>{setLine(1, nodes[limit - 1]), setLine(1, nodes[5])}));

    // A reconnect sets all 32 again in the order first set, after the bring-up's enables.
    reconnect();
    ASSERT_FALSE(hostCall(0, {argText("aio")}).raised);
    std::vector<std::string> expected = {"FDwfAnalogIOChannelNodeSet(2, 0, 0, 1)",
                                         "FDwfAnalogIOChannelNodeSet(2, 1, 0, 1)"};
    for (size_t index = 0; index < limit; ++index) {
        expected.push_back(setLine(2, nodes[index]));
    }
    EXPECT_EQ(nodeSets(), expected);
}

} // namespace

namespace {

// A supply's enable after a reconnect, as the bring-up and the call after it write it.
struct SupplyAfterReconnect {
    const char* name;
    double setBefore;              // the positive supply's enable before the unplug, or -1
    double setByTheCall;           // what the call after the reconnect sets it to, or -1
    std::vector<std::string> sets; // every node setting of that call, in order
};

class SupplyAfterReconnectTest : public AioNodeTest,
                                 public ::testing::WithParamInterface<SupplyAfterReconnect> {};

// A reconnect never switches on a supply the user switched off, not even for the bring-up's
// moment; a call that sets an enable itself finds it off until it sets it.
TEST_P(SupplyAfterReconnectTest, TheBringUpWritesTheEnableTheUserChose) {
    const SupplyAfterReconnect& row = GetParam();
    if (row.setBefore >= 0) {
        ASSERT_FALSE(setNode(0, 0, row.setBefore).raised);
    }
    reconnect();
    HostOutcome call = row.setByTheCall >= 0
                           ? setNode(0, 0, row.setByTheCall)
                           : hostCall(0, {argText("out"), argDouble(1), argDouble(0)});
    ASSERT_FALSE(call.raised) << call.message;
    EXPECT_EQ(nodeSets(), row.sets);
}

const std::string positiveOn = "FDwfAnalogIOChannelNodeSet(2, 0, 0, 1)";
const std::string positiveOff = "FDwfAnalogIOChannelNodeSet(2, 0, 0, 0)";
const std::string negativeOn = "FDwfAnalogIOChannelNodeSet(2, 1, 0, 1)";

INSTANTIATE_TEST_SUITE_P(
    Each, SupplyAfterReconnectTest,
    ::testing::Values(
        SupplyAfterReconnect{"NeverSet", -1, -1, {positiveOn, negativeOn}},
        SupplyAfterReconnect{"SwitchedOff", 0, -1, {positiveOff, negativeOn, positiveOff}},
        SupplyAfterReconnect{"SwitchedOffByTheCall", 1, 0, {positiveOff, negativeOn, positiveOff}},
        SupplyAfterReconnect{"SwitchedOnByTheCall", 0, 1, {positiveOff, negativeOn, positiveOn}}),
    [](const ::testing::TestParamInfo<SupplyAfterReconnect>& info) {
        return std::string(info.param.name);
    });

} // namespace
