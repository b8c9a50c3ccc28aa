/*
 * Declares positions 5 to 204 of the component's virtual table as defaults of plugin_interface,
 * placed after unknown_interface's positions 0 to 4, so the host can reach each one by its slot.
 * Each default returns a constant, writes '\0' into the first byte of its text argument, does
 * nothing, or raises int 0 through raise_reserved_operation. The number of 32-bit arguments fixes
 * how many bytes each thiscall callee pops, so an override must keep the exact signature.
 * get_sdk_version is the only pure virtual entry here, so every concrete component must implement
 * it.
 */
#pragma once
#include "host/calling_convention.h"
#include "framework/reserved_operation.h"
#include "framework/unknown_interface.h"

#include <cstdint>

namespace terrain {

// Positions 5 to 204: the operations every plug-in component has, one per line in the
// order of the host's table (framework/operation_table.txt).
//
// Binary contract: the host calls each operation by its position, with thiscall (object
// in ECX, callee pops) and one 32-bit word per argument. A default is named after what it
// does and where it sits (returns_zero_6, clears_text_27, reserved_98); a component
// changes one by declaring the same operation with `override`.
//
// get_plugin_id: the plug-in's ID; returns 0 unless overridden.
// get_sdk_version: the SDK version the plug-in was built for; abstract.
struct plugin_interface : unknown_interface {
    // An argument the operation does not read: one 32-bit word on the stack.
    using ignored = std::uint32_t;

    // clang-format off
    // BEGIN positions 5-204: written by scripts/generate-operation-tables
    virtual std::uint32_t TERRAIN_THISCALL get_plugin_id(ignored) { return 0; }
    // Position 6. Positions follow declaration order, counting up from get_plugin_id at 5. Two
    // ignored words mean the callee pops 8 bytes on return. An override that took any other number
    // of 32-bit arguments would leave the host's stack misaligned.
    virtual std::uint32_t TERRAIN_THISCALL returns_zero_6(ignored, ignored) { return 0; }
    // Position 7 has the same shape as 6 but is a separate slot. Merging or reordering the two
    // would shift every later position by one and send the host's calls to the wrong bodies.
    virtual std::uint32_t TERRAIN_THISCALL returns_zero_7(ignored, ignored) { return 0; }
    // Position 8 takes three words, so 12 bytes are popped. The object pointer arrives in ECX, not
    // on the stack, so it adds nothing to that count.
    virtual std::uint32_t TERRAIN_THISCALL returns_zero_8(ignored, ignored, ignored) { return 0; }
    // Positions 9 to 22 are void no-ops taking three words each. Declaring an override with a
    // non-void return type would not compile against `override`, so these slots cannot report a
    // result through EAX.
    virtual void TERRAIN_THISCALL does_nothing_9(ignored, ignored, ignored) {}
    virtual void TERRAIN_THISCALL does_nothing_10(ignored, ignored, ignored) {}
    virtual void TERRAIN_THISCALL does_nothing_11(ignored, ignored, ignored) {}
    virtual void TERRAIN_THISCALL does_nothing_12(ignored, ignored, ignored) {}
    virtual void TERRAIN_THISCALL does_nothing_13(ignored, ignored, ignored) {}
    virtual void TERRAIN_THISCALL does_nothing_14(ignored, ignored, ignored) {}
    virtual void TERRAIN_THISCALL does_nothing_15(ignored, ignored, ignored) {}
    virtual void TERRAIN_THISCALL does_nothing_16(ignored, ignored, ignored) {}
    virtual void TERRAIN_THISCALL does_nothing_17(ignored, ignored, ignored) {}
    virtual void TERRAIN_THISCALL does_nothing_18(ignored, ignored, ignored) {}
    virtual void TERRAIN_THISCALL does_nothing_19(ignored, ignored, ignored) {}
    virtual void TERRAIN_THISCALL does_nothing_20(ignored, ignored, ignored) {}
    virtual void TERRAIN_THISCALL does_nothing_21(ignored, ignored, ignored) {}
    virtual void TERRAIN_THISCALL does_nothing_22(ignored, ignored, ignored) {}
    // Position 23 breaks the run of void entries: it pops two words and returns zero.
    virtual std::uint32_t TERRAIN_THISCALL returns_zero_23(ignored, ignored) { return 0; }
    virtual void TERRAIN_THISCALL does_nothing_24(ignored, ignored, ignored) {}
    // Position 25 takes four words and pops 16 bytes, more than the no-ops around it.
    virtual void TERRAIN_THISCALL does_nothing_25(ignored, ignored, ignored, ignored) {}
    virtual std::uint32_t TERRAIN_THISCALL returns_zero_26(ignored, ignored, ignored) { return 0; }
    // Position 27 writes only text[0] and leaves the rest of the buffer untouched. It dereferences
    // text unconditionally, so the host must pass a writable buffer of at least one byte. With
    // five ignored words it pops six words, 24 bytes.
    virtual void TERRAIN_THISCALL clears_text_27(char* text, ignored, ignored, ignored, ignored, ignored) { text[0] = '\0'; }
    // Position 28 takes seven words (text plus six ignored) and pops 28 bytes, the widest entry in
    // this struct.
    virtual void TERRAIN_THISCALL clears_text_28(char* text, ignored, ignored, ignored, ignored, ignored, ignored) { text[0] = '\0'; }
    virtual void TERRAIN_THISCALL clears_text_29(char* text, ignored, ignored, ignored, ignored) { text[0] = '\0'; }
    // Example for position 30: the host pushes three words, with the buffer address first. The
    // body stores '\0' at buffer[0] and returns popping 12 bytes, so the host reads an empty
    // string.
    virtual void TERRAIN_THISCALL clears_text_30(char* text, ignored, ignored) { text[0] = '\0'; }
    virtual void TERRAIN_THISCALL clears_text_31(char* text, ignored, ignored) { text[0] = '\0'; }
    virtual void TERRAIN_THISCALL does_nothing_32(ignored, ignored, ignored) {}
    virtual void TERRAIN_THISCALL clears_text_33(char* text, ignored, ignored) { text[0] = '\0'; }
    virtual void TERRAIN_THISCALL clears_text_34(char* text, ignored, ignored, ignored, ignored, ignored) { text[0] = '\0'; }
    virtual void TERRAIN_THISCALL clears_text_35(char* text, ignored, ignored, ignored, ignored, ignored) { text[0] = '\0'; }
    // Position 36 sits between two clearing entries and takes no arguments, so its callee pops
    // nothing. Because it is pure, plugin_interface cannot be instantiated on its own.
    virtual std::int32_t TERRAIN_THISCALL get_sdk_version() = 0;
    virtual void TERRAIN_THISCALL clears_text_37(char* text, ignored, ignored, ignored) { text[0] = '\0'; }
    virtual void TERRAIN_THISCALL clears_text_38(char* text, ignored, ignored, ignored, ignored) { text[0] = '\0'; }
    virtual void TERRAIN_THISCALL clears_text_39(char* text, ignored, ignored, ignored, ignored) { text[0] = '\0'; }
    virtual void TERRAIN_THISCALL clears_text_40(char* text, ignored, ignored) { text[0] = '\0'; }
    // Position 41 is the first bool entry. It answers true whatever its one word holds.
    virtual bool TERRAIN_THISCALL returns_true_41(ignored) { return true; }
    // Positions 42 and 43 take no arguments. An override that added a parameter would be a new
    // overload, which `override` rejects.
    virtual bool TERRAIN_THISCALL returns_false_42() { return false; }
    virtual bool TERRAIN_THISCALL returns_false_43() { return false; }
    // Positions 44 to 51 are eight identical two-word entries that return zero. Each keeps its own
    // slot, so removing one would shift positions 52 onward.
    virtual std::uint32_t TERRAIN_THISCALL returns_zero_44(ignored, ignored) { return 0; }
    virtual std::uint32_t TERRAIN_THISCALL returns_zero_45(ignored, ignored) { return 0; }
    virtual std::uint32_t TERRAIN_THISCALL returns_zero_46(ignored, ignored) { return 0; }
    virtual std::uint32_t TERRAIN_THISCALL returns_zero_47(ignored, ignored) { return 0; }
    virtual std::uint32_t TERRAIN_THISCALL returns_zero_48(ignored, ignored) { return 0; }
    virtual std::uint32_t TERRAIN_THISCALL returns_zero_49(ignored, ignored) { return 0; }
    virtual std::uint32_t TERRAIN_THISCALL returns_zero_50(ignored, ignored) { return 0; }
    virtual std::uint32_t TERRAIN_THISCALL returns_zero_51(ignored, ignored) { return 0; }
    // Position 52 takes one word. The four one-word entries that follow, 53 to 56, all answer
    // false.
    virtual void TERRAIN_THISCALL does_nothing_52(ignored) {}
    virtual bool TERRAIN_THISCALL returns_false_53(ignored) { return false; }
    virtual bool TERRAIN_THISCALL returns_false_54(ignored) { return false; }
    virtual bool TERRAIN_THISCALL returns_false_55(ignored) { return false; }
    virtual bool TERRAIN_THISCALL returns_false_56(ignored) { return false; }
    // Positions 57 to 60 answer true, taking three, four, four and three words in turn. An
    // override that answers differently must still declare the same word count.
    virtual bool TERRAIN_THISCALL returns_true_57(ignored, ignored, ignored) { return true; }
    virtual bool TERRAIN_THISCALL returns_true_58(ignored, ignored, ignored, ignored) { return true; }
    virtual bool TERRAIN_THISCALL returns_true_59(ignored, ignored, ignored, ignored) { return true; }
    virtual bool TERRAIN_THISCALL returns_true_60(ignored, ignored, ignored) { return true; }
    // Position 61 answers false, while 62 beside it answers true; both pop two words.
    virtual bool TERRAIN_THISCALL returns_false_61(ignored, ignored) { return false; }
    virtual bool TERRAIN_THISCALL returns_true_62(ignored, ignored) { return true; }
    // Positions 63 to 65 each clear the buffer and pop five words, 20 bytes.
    virtual void TERRAIN_THISCALL clears_text_63(char* text, ignored, ignored, ignored, ignored) { text[0] = '\0'; }
    virtual void TERRAIN_THISCALL clears_text_64(char* text, ignored, ignored, ignored, ignored) { text[0] = '\0'; }
    virtual void TERRAIN_THISCALL clears_text_65(char* text, ignored, ignored, ignored, ignored) { text[0] = '\0'; }
    virtual void TERRAIN_THISCALL clears_text_66(char* text, ignored, ignored) { text[0] = '\0'; }
    virtual bool TERRAIN_THISCALL returns_false_67(ignored) { return false; }
    // Position 68 is the only default in this struct that returns one.
    virtual std::uint32_t TERRAIN_THISCALL returns_one_68(ignored) { return 1; }
    // Position 69 pops four words.
    virtual void TERRAIN_THISCALL does_nothing_69(ignored, ignored, ignored, ignored) {}
    virtual bool TERRAIN_THISCALL returns_false_70(ignored) { return false; }
    virtual void TERRAIN_THISCALL does_nothing_71(ignored, ignored) {}
    virtual void TERRAIN_THISCALL does_nothing_72(ignored, ignored) {}
    virtual void TERRAIN_THISCALL does_nothing_73(ignored, ignored) {}
    // Positions 67, 70 and 74 answer false for their single word.
    virtual bool TERRAIN_THISCALL returns_false_74(ignored) { return false; }
    virtual void TERRAIN_THISCALL does_nothing_75(ignored, ignored, ignored) {}
    virtual void TERRAIN_THISCALL clears_text_76(char* text, ignored, ignored) { text[0] = '\0'; }
    virtual void TERRAIN_THISCALL clears_text_77(char* text, ignored, ignored) { text[0] = '\0'; }
    // Position 78 pops five words, the widest of the void no-ops.
    virtual void TERRAIN_THISCALL does_nothing_78(ignored, ignored, ignored, ignored, ignored) {}
    virtual void TERRAIN_THISCALL clears_text_79(char* text, ignored, ignored) { text[0] = '\0'; }
    virtual void TERRAIN_THISCALL clears_text_80(char* text, ignored, ignored) { text[0] = '\0'; }
    virtual void TERRAIN_THISCALL clears_text_81(char* text, ignored, ignored) { text[0] = '\0'; }
    // Position 82 returns zero for two words. The nearby clearing entries 79 to 81 and 84 to 86
    // each write only one byte.
    virtual std::uint32_t TERRAIN_THISCALL returns_zero_82(ignored, ignored) { return 0; }
    virtual void TERRAIN_THISCALL does_nothing_83(ignored) {}
    virtual void TERRAIN_THISCALL clears_text_84(char* text, ignored, ignored, ignored) { text[0] = '\0'; }
    virtual void TERRAIN_THISCALL clears_text_85(char* text, ignored, ignored, ignored) { text[0] = '\0'; }
    virtual void TERRAIN_THISCALL clears_text_86(char* text, ignored, ignored) { text[0] = '\0'; }
    // Position 87 takes no arguments and returns zero, so nothing is popped.
    virtual std::uint32_t TERRAIN_THISCALL returns_zero_87() { return 0; }
    virtual void TERRAIN_THISCALL does_nothing_88(ignored, ignored) {}
    virtual void TERRAIN_THISCALL clears_text_89(char* text, ignored, ignored) { text[0] = '\0'; }
    virtual void TERRAIN_THISCALL clears_text_90(char* text, ignored, ignored) { text[0] = '\0'; }
    virtual void TERRAIN_THISCALL clears_text_91(char* text, ignored, ignored, ignored) { text[0] = '\0'; }
    virtual void TERRAIN_THISCALL clears_text_92(char* text, ignored, ignored) { text[0] = '\0'; }
    virtual void TERRAIN_THISCALL clears_text_93(char* text, ignored, ignored) { text[0] = '\0'; }
    // Position 94 returns zero. Positions 95 to 97 after it are no-ops of three, three and one
    // words.
    virtual std::uint32_t TERRAIN_THISCALL returns_zero_94(ignored, ignored) { return 0; }
    virtual void TERRAIN_THISCALL does_nothing_95(ignored, ignored, ignored) {}
    virtual void TERRAIN_THISCALL does_nothing_96(ignored, ignored, ignored) {}
    // Position 97 is the last plain default before the reserved run begins at 98.
    virtual void TERRAIN_THISCALL does_nothing_97(ignored) {}
    // Position 98 starts the reserved run. The body never returns normally: it raises int 0
    // through raise_reserved_operation, so a host call here ends in the host's int or catch-all
    // handler instead of receiving a value.
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_98(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_99(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_100(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_101(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_102(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_103(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_104(ignored) { raise_reserved_operation(); }
    // Position 105 interrupts the reserved run with an ordinary clearing default. A host call here
    // gets an empty string, not an exception, and four words are popped.
    virtual void TERRAIN_THISCALL clears_text_105(char* text, ignored, ignored, ignored) { text[0] = '\0'; }
    // The reserved run resumes at 106 and continues unbroken to 204, covering 99 positions.
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_106(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_107(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_108(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_109(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_110(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_111(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_112(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_113(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_114(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_115(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_116(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_117(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_118(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_119(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_120(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_121(ignored) { raise_reserved_operation(); }
    // Every reserved default calls one out-of-line function. Changing what the reserved positions
    // raise therefore means changing raise_reserved_operation, not these bodies.
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_122(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_123(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_124(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_125(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_126(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_127(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_128(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_129(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_130(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_131(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_132(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_133(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_134(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_135(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_136(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_137(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_138(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_139(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_140(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_141(ignored) { raise_reserved_operation(); }
    // A component implements a reserved position by declaring it with `override` like any other
    // entry. The override is a separate function and need not be [[noreturn]].
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_142(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_143(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_144(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_145(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_146(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_147(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_148(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_149(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_150(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_151(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_152(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_153(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_154(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_155(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_156(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_157(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_158(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_159(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_160(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_161(ignored) { raise_reserved_operation(); }
    // Each reserved entry declares one ignored word. Since these bodies never reach a return, that
    // count only matters to an override, which pops what it declares.
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_162(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_163(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_164(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_165(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_166(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_167(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_168(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_169(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_170(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_171(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_172(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_173(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_174(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_175(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_176(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_177(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_178(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_179(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_180(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_181(ignored) { raise_reserved_operation(); }
    // Keep each reserved entry even though they all behave alike. Deleting one would renumber
    // every position after it.
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_182(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_183(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_184(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_185(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_186(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_187(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_188(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_189(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_190(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_191(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_192(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_193(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_194(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_195(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_196(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_197(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_198(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_199(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_200(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_201(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_202(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_203(ignored) { raise_reserved_operation(); }
    // Position 204 is the last entry. Virtual functions that a derived component adds land at 205
    // and beyond, past the host's table, so they do not move any position the host calls.
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_204(ignored) { raise_reserved_operation(); }
    // END positions 5-204
    // clang-format on
};

}  // namespace terrain
