// Built-in actions and template offsets, from the wire.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "vprinter/VirtualPrinter.h"

using namespace vptest;

TEST(Actions, KnownActionsAreRecordedAndAMisspeltOneIsNot) {
  vprinter::VirtualPrinter vp;
  TcpClient c(vp.listenTcp(0));
  ASSERT_TRUE(c.send(doCmd("configguration_page") + doCmd("configuration_page") + prefix() +
                     "do \"clr_param_zone\"0\r\n" + prefix() + "do \"clr_param_zone\"x\r\n" +
                     text("do", {"print", "template", "KX5.prn"})));
  ASSERT_TRUE(vp.waitForCommands(5));
  const auto actions = vp.actions();
  ASSERT_EQ(actions.size(), 3u);
  EXPECT_EQ(actions[0].name, "configguration_page");
  EXPECT_EQ(actions[1].name, "clr_param_zone");
  EXPECT_EQ(actions[1].arg, "0");
  EXPECT_EQ(actions[2].name, "print template KX5.prn");
  EXPECT_EQ(vp.commands()[3].kind, vprinter::Command::Kind::Invalid) << "a glued letter is no access digit";
}

TEST(Actions, TemplateOffsetsAreKeptPerTemplateAndReadBackForTheSelectedOne) {
  vprinter::VirtualPrinter vp;
  vp.setTemplates({"KX5", "KX6"});
  TcpClient c(vp.listenTcp(0));
  ASSERT_TRUE(c.send(setval("template_offset", "KX5;-12;30") + setval("template_offset", "KX6;1;2") +
                     setval("template", "KX5,0,4,100101100000") + getval("template_offset")));
  EXPECT_EQ(c.readSome(Ms(2000)), "-12;30");
  EXPECT_EQ(vp.templateOffset("KX6"), "1;2");
  // A template the printer does not carry gets no answer.
  ASSERT_TRUE(c.send(setval("template", "KXB5,0,4,101100100000") + getval("template_offset")));
  ASSERT_TRUE(vp.waitForCommands(6));
  EXPECT_EQ(c.readSome(Ms(300)), "");
  EXPECT_EQ(vp.templateSelections(),
            (std::vector<std::string>{"KX5,0,4,100101100000", "KXB5,0,4,101100100000"}));
}
