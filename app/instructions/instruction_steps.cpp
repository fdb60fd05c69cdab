/*
 * Holds the instruction texts in the order in which they are shown and narrated.
 * InstructionScreenLogic uses its position as the index into this list, so moving an entry changes
 * the tour, and the length feeds the step count and the progress. The number of entries has to
 * match kSummaryPosition, which is 12 and is set separately in that class.
 */
#include "instructions/instruction_steps.h"

namespace bk {

// The list is built on the first call and shared from then on, so callers can hold a reference to
// a step without copying it. Adding or removing a step means changing kSummaryPosition too. With
// 11 entries, position 11 would still count as a step and index past the end; with 13, the last
// entry would not be shown, and the step before the summary would read 12 of 13, or 92%.
const QList<InstructionStep> &instructionSteps() {
    // Each entry is title, text and icon name. Title and text go through spokenText() to the
    // narration as well as to the view, so a change of wording is also heard. The figures in the
    // texts, such as 15 questions, the guaranteed 10,000 and 250,000 dollars or the 60-second
    // timer, are plain words not tied to any constant, so a change to the game's rules has to be
    // repeated here by hand. The last entry names the four lifelines again, apart from the steps
    // that explain them.
    static const QList<InstructionStep> steps = {
        {QStringLiteral("WELCOME TO BIBLE KELVORA"),
         QStringLiteral(
             "Hello! Dear contestant! You are about to embark on an exciting journey through God's Word. "
             "Click the Next button below as i put you through the necessary instructions."),
         QStringLiteral("person")},
        {QStringLiteral("THE QUIZ FORMAT"),
         QStringLiteral(
             "You will answer 15 Bible questions of increasing difficulty. Each correct answer moves you up "
             "the prize ladder towards 10,000,000 dollars! The questions get progressively harder as you "
             "advance."),
         QStringLiteral("format_list_numbered")},
        {QStringLiteral("HOW TO PLAY"),
         QStringLiteral(
             "I will read each question and show you four possible answers. You simply tell me your answer "
             "choice - A, B, C, or D. I will select it on the screen for you. Think carefully before "
             "answering."),
         QStringLiteral("mic")},
        {QStringLiteral("PRIZE SAFETY LEVELS"),
         QStringLiteral(
             "There are two guaranteed prize levels. When you reach 10,000 dollars, you cannot leave with "
             "less than this. When you reach 250,000 dollars, you cannot leave with less than this amount. "
             "If you get a question wrong, you win the last guaranteed prize you passed."),
         QStringLiteral("emoji_events")},
        {QStringLiteral("IMPORTANT RULE - LOCKING ANSWERS"),
         QStringLiteral(
             "Once you say 'final answer' and I lock it in, you cannot change it. So be very confident "
             "before giving your final answer. Take your time to think."),
         QStringLiteral("lock")},
        {QStringLiteral("50/50 LIFELINE"),
         QStringLiteral(
             "You can ask me to use the 50/50 lifeline. When you do this, I will remove two wrong answers, "
             "leaving you with the correct answer and one wrong answer. This is very helpful when you're "
             "unsure between two choices."),
         QStringLiteral("filter_2")},
        {QStringLiteral("PHONE-A-FRIEND"),
         QStringLiteral(
             "You can use the Phone-a-Friend lifeline. I will start a 60-second timer, and you can call a "
             "friend for help. Your friend can give you advice on which answer to choose. Choose your "
             "wisest friend!"),
         QStringLiteral("phone")},
        {QStringLiteral("ASK THE AUDIENCE"),
         QStringLiteral(
             "You can ask the audience for their opinion. I will show you a poll of what the audience thinks "
             "is the correct answer. The audience is usually very knowledgeable!"),
         QStringLiteral("groups")},
        {QStringLiteral("SWITCH QUESTION"),
         QStringLiteral(
             "If you don't like a question, you can ask me to switch it for a different question of the "
             "same difficulty level. This is like getting a second chance at that level."),
         QStringLiteral("swap_horiz")},
        {QStringLiteral("LIFELINE STRATEGY"),
         QStringLiteral(
             "Each lifeline can only be used once in the entire game. Use them wisely! Most contestants use "
             "their lifelines on the more difficult questions later in the game."),
         QStringLiteral("psychology")},
        {QStringLiteral("STRATEGY TIPS"),
         QStringLiteral(
             "Take your time to think before answering. Remember the Bible verses you've studied. Trust "
             "your knowledge of God's Word. And most importantly, stay calm and focused throughout the "
             "game."),
         QStringLiteral("tips_and_updates")},
        {QStringLiteral("YOU ARE READY!"),
         QStringLiteral(
             "That's all the rules. Remember, you have four lifelines to help you: 50/50, Phone-a-Friend, "
             "Ask the Audience, and Switch Question. Each can be used once. Are you ready to play Bible "
             "Kelvora?"),
         QStringLiteral("verified")},
    };
    return steps;
}

} // namespace bk
