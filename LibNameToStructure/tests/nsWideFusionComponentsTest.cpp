// Fusion components that the namer writes for screening-set structures: seven-rings whose
// heteroatoms are all stated in front of the bare stem ("[1,3,4]thiadiazepino").
#include "NameToStruct.h"
#include "nomNameTestKit.h"

#include <gtest/gtest.h>

#include <iterator>

namespace {

class WideFusionComponentsTest : public nomkit::NameTest<NameToStruct> { };

// "thiazepino" had been read as "thi" + the whole word "azepino", whose nitrogen stood at 1 where
// the locants put the sulfur ("[1,4]thiazepino" failed bare, "[1,3,4]thiadiazepino" as a
// replacement prefix that could not be detached). The plain "azepino" keeps its nitrogen at 1.
TEST_F(WideFusionComponentsTest, HeteroatomsStatedBeforeTheSevenRingPrefix)
{
    const Case cases[] = {
        {"[1,4]thiazepino[2,3-b]quinoline", "c1ccc2nc3SC=CC=Nc3cc2c1"},
        {"[1,4]oxazepino[2,3-b]quinoline", "c1ccc2nc3OC=CC=Nc3cc2c1"},
        {"[1,3,4]thiadiazepino[7,6-b]quinoline", "c1ccc2nc3SC=NN=Cc3cc2c1"},
        {"azepino[2,3-b]quinoline", "c1ccc2cc3C=CC=CNc3nc2c1"},
        {"pyrido[2,3-b][1,4]thiazepine", "c1cnc2SC=CC=Nc2c1"},
        {"5H-dibenzo[b,e][1,4]diazepine", "c1ccc2c(c1)Nc1ccccc1C=N2"},
        // Three components: the triazole is fused onto the thiadiazepine prefix first.
        {"[1,2,4]triazolo[3',4':2,3][1,3,4]thiadiazepino[7,6-b]quinoline", "c1ccc2nc3Sc4nncn4N=Cc3cc2c1"},
        {"11-methyl-[1,2,4]triazolo[3',4':2,3][1,3,4]thiadiazepino[7,6-b]quinoline",
         "Cc1cccc2cc3C=Nn4cnnc4Sc3nc12"},
    };
    Check(std::begin(cases), std::end(cases));
}

}  // namespace
